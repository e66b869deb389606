#pragma once
// The fallback rewarded ad: the ad network's, used by the router when mediation is off or has
// nothing ready. With no ad it tells the player so.

#include "platform/core/Component.h"

namespace mr {

class RewardedAdsController : public Component {
public:
    static inline RewardedAdsController* Instance = nullptr;  // the first one created

    void ShowRewardedAd();

    void awake() override;
    void onDestroy() override;
};

}  // namespace mr
