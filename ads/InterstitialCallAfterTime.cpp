/*
 * Adds up fixed steps until a timed interstitial is due, and uses that same count to decide
 * whether leaving by the back button shows one.
 */
#include "ads/InterstitialCallAfterTime.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/ProfileKeys.h"

namespace mr {

namespace {
void showInterstitial() {
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial(false);
}
}  // namespace

void InterstitialCallAfterTime::start() {
    if (GlobalConstant::isMediationBanner && AdsManager::Instance) AdsManager::Instance->ShowBanner();
    if (Controller* c = Controller::Instance) c->CustomMetaEvent(1);
}

void InterstitialCallAfterTime::fixedUpdate() {
    if (pause) return;
    // The step that reaches the limit only adds its time; the ad follows on the next unpaused
    // step.
    if (passingTime < GlobalConstant::MetaAdTimeLimit) {
        passingTime += engine().time().fixedDeltaTime();
        return;
    }
    showInterstitial();
    passingTime = 0.0f;
    isAdwatched = true;
}

void InterstitialCallAfterTime::AdOnBackButton() {
    if (PrefsStore* prefs = engine().system<PrefsStore>())
        prefs->setString(std::string(keys::InterstitialAdPlacement.key), "RUN_Meta");
    if (Controller* c = Controller::Instance) c->CustomMetaEvent(2);
    // Until a timer ad has run the count is ignored; after that 10 s shows nothing and 16 s shows
    // an ad.
    if (!isAdwatched || passingTime > 15.0f) showInterstitial();
}

}  // namespace mr
