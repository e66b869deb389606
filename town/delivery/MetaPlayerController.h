#pragma once
// A second character mover: the stick's axes straight on the world's ground axes, facing the way
// at once; idle and carry poses through the animator.

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"

namespace mr {

class MetaPlayerController : public Component {
public:
    float horizontal = 0.0f, vertical = 0.0f;
    float playerSpeed = 5.0f;  // units per second
    bool isInput = false;
    Ref<CharacterController> controller;
    Ref<Animator> myAnimation;  // bools IsCarry and IsIdle
    bool isCarry = false;

    void update() override;
};

}  // namespace mr
