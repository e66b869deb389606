#pragma once
// Rewarded ads as the profile asks for them: the ad router installs itself here (the profile's room
// sits below the router's), test fakes stand in for it.

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace mr {

class Engine;

class RewardedAdService {
public:
    virtual ~RewardedAdService() = default;
    // Shows a rewarded ad; granted() runs on the main thread once the reward is earned, never
    // otherwise. False when no ad can be shown now (nothing will follow).
    virtual bool showRewarded(const std::string& placement, std::function<void()> granted) = 0;
    // An interstitial that pays on dismissal; same contract.
    virtual bool showRewardedInterstitial(const std::string& placement, std::function<void()> granted) = 0;
    // Whether an ad is on screen now, so its answer may still come.
    virtual bool showing() const { return false; }
};

// For tests: each request takes the next scripted outcome (no ad when the script is empty) and
// answers at once; every placement asked for is recorded.
class ScriptedRewardedAds : public RewardedAdService {
public:
    enum class Outcome { Granted, Closed, NoAd };
    void push(Outcome outcome) { script_.push_back(outcome); }
    bool showRewarded(const std::string& placement, std::function<void()> granted) override;
    bool showRewardedInterstitial(const std::string& placement, std::function<void()> granted) override;
    const std::vector<std::string>& requests() const { return requests_; }

private:
    std::deque<Outcome> script_;
    std::vector<std::string> requests_;
};

}  // namespace mr
