/*
 * Runs the level rules and the profile's ad switches when its object is activated, and if they
 * pass reports the placement before asking AdsManager for an interstitial.
 */
#include "ads/Adscaller_Quenlark.h"

#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/ProfileKeys.h"

namespace mr {

void Adscaller_Quenlark::onEnable() {
    Controller* profile = Controller::Instance;
    if (!profile) return;
    if (isLevelAd) {
        const int level = profile->SelectedLevel();
        // With the alternate rule on, even levels are skipped: 4 stops here, 5 goes on to the
        // adAfterLevel check.
        if (GlobalConstant::isAlternateLevelAd && level % 2 == 0) return;
        if (level < GlobalConstant::adAfterLevel) return;
    }
    if (!(forceAd || profile->IsAllAds()) || profile->IsRemoveAds()) return;
    const PrefsStore* prefs = engine().system<PrefsStore>();
    profile->InterEvent(prefs ? prefs->getString(std::string(keys::InterstitialAdPlacement.key), "default")
                              : std::string("default"));
    if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial(false);
    gameObject().setActive(false);
}

}  // namespace mr
