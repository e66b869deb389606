#pragma once
// One step of the menu tutorial: the control to tap, the panel that gets the panel blocker, an
// optional hint shown and an object hidden while the step is current.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class TutorialStep : public Component {
public:
    std::string Name;
    float nextStepTime = 0.3f;  // seconds before the next step once this one is tapped
    Ref<GameObject> panel;
    Ref<GameObject> button;  // carries a button, or has one below it
    Ref<GameObject> hint;
    Ref<GameObject> disableObject;
    bool IsScroller = false;
    bool singleBlocker = false;
};

}  // namespace mr
