/*
 * Tries the ad network's rewarded ad, and reports a failover event and a toast if it cannot show.
 */
#include "ads/RewardedAdsController.h"

#include "ads/AdMediation.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"

namespace mr {

void RewardedAdsController::awake() {
    // A second controller leaves the first one registered and is not made persistent across
    // scenes.
    if (Instance && Instance != this) return;
    Instance = this;
    engine().scenes().dontDestroyOnLoad(gameObject());
}

void RewardedAdsController::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RewardedAdsController::ShowRewardedAd() {
    if (AdMediation::ShowRewarded()) return;
    if (Controller* c = Controller::Instance) c->CustomFailOverEvent("Admob_RewardedLoadFailed");
    if (Services* s = engine().system<Services>()) s->toast("Video ad not available at this time");
}

}  // namespace mr
