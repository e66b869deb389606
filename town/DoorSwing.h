#pragma once
// Turns a toilet's door to match its building's animator: shut in "DoorClose", open otherwise.

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class DoorSwing : public Component {
public:
    Ref<Animator> animator;
    float openDegrees = -100.0f;

    void update() override;

private:
    float angle_ = -100.0f;
};

}  // namespace mr
