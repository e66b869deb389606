/*
 * Turns the stick's axes into a step on the ground plane each frame, then turns the character
 * towards that step. The order matters: the glide check comes first, then the move, the height
 * reset, the physics body and last the facing.
 */
#include "town/delivery/ThirdPersonController_New.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "town/delivery/Facing.h"
#include "town/delivery/PositionLerper.h"
#include "town/delivery/ReferenceManager.h"

namespace mr {

void ThirdPersonController_New::start() {
    characterController = refOf(getComponent<CharacterController>());
}

void ThirdPersonController_New::update() {
    // Leaves before the animator is touched, so isRun keeps its last value during a glide.
    if (ReferenceManager* hub = ReferenceManager::Instance)
        if (hub->positionLerper && hub->positionLerper->doLerp) return;
    const Input& input = engine().input();
    const float h = input.getAxis("Horizontal"), v = input.getAxis("Vertical");
    if (animator) animator->setBool("isRun", h != 0.0f || v != 0.0f);
    glm::vec3 f(0.0f, 0.0f, 1.0f), r(1.0f, 0.0f, 0.0f);
    if (cameraTransform) {
        f = cameraTransform->transform().forward();
        r = cameraTransform->transform().right();
    }
    // The camera's ground parts as they are: a tilted camera steps shorter forward than sideways.
    const glm::vec3 move(v * f.x + h * r.x, 0.0f, v * f.z + h * r.z);
    const float dt = engine().time().deltaTime();
    // Without a character controller the transform is moved directly by the same step.
    if (CharacterController* mover = characterController.get())
        mover->Move(move * moveSpeed * dt);
    else
        transform().setPosition(transform().position() + move * moveSpeed * dt);
    // The position is read back after the move, and its height is forced to 0 whatever the mover
    // did.
    glm::vec3 p = transform().position();
    p.y = 0.0f;
    transform().setPosition(p);
    if (auto* body = getComponent<Rigidbody>()) body->setPosition(p);
    // A step of almost no length has no direction to face, so the old rotation stays. Otherwise a
    // frame of 0.02 s at speed 10 covers 0.2 of the remaining turn.
    if (glm::dot(move, move) >= 1e-10f)
        transform().setRotation(glm::slerp(transform().rotation(), lookRotation(move),
                                           std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
}

}  // namespace mr
