#include "platform/services/RewardedAds.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/schedule/Scheduler.h"

namespace mr {

bool SimulatedRewardedAds::showRewarded(const std::string& placement, std::function<void()> granted) {
    if (!available_) {
        MR_LOG_INFO("ADS: no rewarded ad available for '%s' (simulated no-fill)", placement.c_str());
        return false;
    }
    if (showing_) {
        MR_LOG_INFO("ADS: a rewarded ad is already showing; '%s' is refused", placement.c_str());
        return false;
    }
    showing_ = true;
    MR_LOG_INFO("ADS: showing a simulated rewarded ad for '%s' (%.1f s)", placement.c_str(),
                durationSeconds_);
    // Unscaled: the game may be paused under a full-screen ad.
    engine_.scheduler().invoke(nullptr, "SimulatedRewardedAd", durationSeconds_, 0.0, true,
                               [this, granted = std::move(granted)] {
                                   showing_ = false;
                                   if (granted) granted();
                               });
    return true;
}

bool SimulatedRewardedAds::showRewardedInterstitial(const std::string& placement,
                                                    std::function<void()> granted) {
    return showRewarded(placement, std::move(granted));
}

bool ScriptedRewardedAds::showRewarded(const std::string& placement, std::function<void()> granted) {
    requests_.push_back(placement);
    const Outcome outcome = script_.empty() ? Outcome::NoAd : script_.front();
    if (!script_.empty()) script_.pop_front();
    if (outcome == Outcome::NoAd) return false;
    if (outcome == Outcome::Granted && granted) granted();
    return true;
}

bool ScriptedRewardedAds::showRewardedInterstitial(const std::string& placement,
                                                   std::function<void()> granted) {
    return showRewarded(placement, std::move(granted));
}

}  // namespace mr
