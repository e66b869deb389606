#pragma once
// The idle town's interstitial timer: an interstitial every MetaAdTimeLimit seconds of unpaused
// play, and one when the player leaves by the back button unless a timer ad showed in the last 15 s.

#include "platform/core/Component.h"

namespace mr {

class InterstitialCallAfterTime : public Component {
public:
    float passingTime = 0.0f;  // seconds since the last timer ad
    bool isAdwatched = false;
    bool pause = false;

    void PauseTimer(bool value) { pause = value; }
    // After the town's rewarded offers, so an interstitial does not follow one closely.
    void ResetTimer() { passingTime = 0.0f; }
    void AdOnBackButton();

    void start() override;
    void fixedUpdate() override;
};

}  // namespace mr
