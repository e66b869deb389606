#pragma once
// The results screen's cash flight: the icons (children of this object) pop up, fly one after
// another into the cash counter, which pulses at each landing; every landing clicks and vibrates.
// The continuation runs once, when the second-to-last icon has landed (the only one, if alone).

#include <functional>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/tween/TweenSystem.h"

namespace mr {

class CashCollectionControll : public Component {
public:
    int index = 0;                   // icons started
    int index1 = 0;                  // icons sent to the target
    int index2 = 0;                  // icons landed
    Ref<GameObject> TargetPosition;  // the cash counter; its parent pulses
    Sequence mySequence;
    glm::vec3 temppos{0.0f};
    std::function<void()> temp;

    static constexpr float kPopSeconds = 0.35f;
    static constexpr float kFlightSeconds = 0.7f;
    static constexpr float kStaggerSeconds = 0.025f;
    static constexpr float kPulseSeconds = 0.02f;

    // Starts the flight; called while one is under way, it finishes that one at once instead
    // (its continuation runs now, if it has not run yet) and starts nothing.
    void NextCashFloat(std::function<void()> CallBack);
    bool flying() const { return flying_; }
    // A 10 ms vibration through this effect's own handle.
    static void Vibrate(Engine& engine, int milliseconds);

    void onEnable() override;

private:
    void send();
    void land();
    void finishFlight();
    bool flying_ = false;
    int iconCount() const { return static_cast<int>(gameObject().childCount()); }
};

}  // namespace mr
