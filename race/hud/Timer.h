#pragma once
// The race count-down: pops in, settles at its place, then counts and ends the race as a loss
// when the time is up. Nothing in the race flow starts it.

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/schedule/Routine.h"

namespace mr {

class Timer : public Component {
public:
    Ref<GameObject> text;           // the "m:s" label
    glm::vec3 startPosition{0.0f};  // where it pops in (anchored position)
    glm::vec3 target{0.0f};         // where it settles
    float total = 0.0f;
    float current = 0.0f;

    void OnStart(float value);
    // Whole minutes and whole seconds left, without leading zeros: 65 s reads "1:5".
    static std::string format(float secondsLeft);

    void onEnable() override;

private:
    Routine counting();
    void updateText();
};

}  // namespace mr
