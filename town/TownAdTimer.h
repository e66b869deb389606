#pragma once
// The town's hook for its interstitial timer: the level manager and the player pause, reset and
// leave through it. Until the ad layer places its InterstitialCallAfterTime in the town, this
// stand-in keeps the timer's clock, banner and analytics events, and shows no interstitial when the
// clock runs out (showInterstitial is the seam for that).

#include <functional>

#include "platform/core/Component.h"

namespace mr {

class TownAdTimer : public Component {
public:
    float passingTime = 0.0f;  // seconds since the last timer ad
    bool isAdwatched = false;
    bool pause = false;
    std::function<void()> showInterstitial;  // unset: the clock restarts and nothing shows

    void PauseTimer(bool value) { pause = value; }
    void ResetTimer() { passingTime = 0.0f; }
    // Stores the "RUN_Meta" placement and sends the town's close event.
    void AdOnBackButton();

    void start() override;
    void fixedUpdate() override;
};

}  // namespace mr
