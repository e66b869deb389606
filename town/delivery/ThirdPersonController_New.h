#pragma once
// The district's character mover: the stick's axes along the view camera's ground axes, on the
// ground plane, turning to face the way it goes; still while the character glide runs.

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"

namespace mr {

class ThirdPersonController_New : public Component {
public:
    float moveSpeed = 5.0f;       // units per second at full deflection
    float rotationSpeed = 10.0f;  // slerp factor per second
    Ref<GameObject> cameraTransform;
    Ref<CharacterController> characterController;
    Ref<Animator> animator;  // bool isRun

    void start() override;
    void update() override;
};

}  // namespace mr
