#pragma once
// An interstitial trigger: shows an interstitial when its object is activated. The screen that
// activates it stores the placement under "InterstitialAdPlacement" first. Without forceAd it shows
// one only when the profile's IsAllAds is set; nothing shows once ads are removed.

#include "platform/core/Component.h"

namespace mr {

class Adscaller_Quenlark : public Component {
public:
    bool forceAd = false;
    bool isLevelAd = false;  // the after-level interstitial: subject to adAfterLevel, isAlternateLevelAd

    void onEnable() override;
};

}  // namespace mr
