#pragma once
// The attribution reporter's ad lines: labels of each impression and the running count of watched
// interstitials and rewards. Debug lines only; nothing leaves the device from here.

#include <string>

#include "platform/core/Component.h"

namespace mr {

class AttributionReporter : public Component {
public:
    static inline AttributionReporter* Instance = nullptr;  // the first one activated

    void AdImperssionEevent(const std::string& Adtype);
    void interstitialAdsEvent();
    void rewardedAdsEvent();

    void onEnable() override;
    void onDestroy() override;

    // The static forms the ad components call: nothing happens without a reporter.
    static void Impression(const std::string& label);
    static void Interstitial();
    static void Rewarded();

private:
    void watchedLine();
};

}  // namespace mr
