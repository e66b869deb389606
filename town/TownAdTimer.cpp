/*
 * Runs a pausable ad clock: once passingTime reaches the limit, the next step calls
 * showInterstitial if set, restarts the clock and sets isAdwatched.
 */
#include "town/TownAdTimer.h"

#include "ads/AdRouter.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"

namespace mr {

void TownAdTimer::start() {
    if (GlobalConstant::isMediationBanner) AdRouter::of(engine()).ShowBanner();
    if (Controller::Instance) Controller::Instance->CustomMetaEvent(1);
}

void TownAdTimer::fixedUpdate() {
    if (pause) return;
    if (passingTime < GlobalConstant::MetaAdTimeLimit) {
        passingTime += engine().time().deltaTime();
        return;
    }
    if (showInterstitial) showInterstitial();
    passingTime = 0.0f;
    isAdwatched = true;
}

void TownAdTimer::AdOnBackButton() {
    if (PrefsStore* store = engine().system<PrefsStore>())
        store->setString("InterstitialAdPlacement", "RUN_Meta");
    if (Controller::Instance) Controller::Instance->CustomMetaEvent(2);
    // Leaving asks for an ad unless a timer round has finished and at most 15 s have passed since
    // the clock restarted: with isAdwatched set, 10 s shows none.
    if ((!isAdwatched || passingTime > 15.0f) && showInterstitial) showInterstitial();
    if (GlobalConstant::isMediationBanner) AdRouter::of(engine()).HideBanner();
}

}  // namespace mr
