#pragma once
// The least working form of the HUD widgets the race writes to (a progress slider, button
// controls); the HUD room replaces them with its toolkit's widgets.

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class RaceSlider : public Component {
public:
    float value = 0.0f;
};

class RaceButton : public Component {
public:
    bool interactable = true;
    std::function<void()> onClick;
    // A tap: runs the listener when the control is active and interactable.
    bool click() {
        if (!interactable || !gameObject().activeInHierarchy() || !onClick) return false;
        onClick();
        return true;
    }
};

}  // namespace mr
