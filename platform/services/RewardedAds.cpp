/*
 * Answers each ad request at once from a queue of scripted outcomes, recording the placement
 * first, even when no ad follows.
 */
#include "platform/services/RewardedAds.h"

namespace mr {

bool ScriptedRewardedAds::showRewarded(const std::string& placement, std::function<void()> granted) {
    requests_.push_back(placement);
    const Outcome outcome = script_.empty() ? Outcome::NoAd : script_.front();
    if (!script_.empty()) script_.pop_front();
    if (outcome == Outcome::NoAd) return false;
    // Closed also returns true: an ad was shown, but no reward follows.
    if (outcome == Outcome::Granted && granted) granted();
    return true;
}

bool ScriptedRewardedAds::showRewardedInterstitial(const std::string& placement,
                                                   std::function<void()> granted) {
    return showRewarded(placement, std::move(granted));
}

}  // namespace mr
