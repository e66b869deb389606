#pragma once
// The ad network's application and unit ids, taken from the settings ("ads.adNetwork"), handed to
// AdMediation on creation.

#include <string>

#include "platform/core/Component.h"
#include "platform/services/MediationSdk.h"

namespace mr {

class AdIds : public Component {
public:
    std::string adAppId, bannerUnitId, interstitialUnitId, rewardedUnitId, appOpenUnitId;
    BannerPosition bannerPosition = BannerPosition::BottomCenter;
    float bannerHeight = 150.0f;  // canvas units

    void awake() override;
};

}  // namespace mr
