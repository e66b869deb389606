/*
 * Reads the stick each frame, moves and turns the character, then reports the pose to the
 * animator.
 */
#include "town/delivery/MetaPlayerController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "town/delivery/Facing.h"

namespace mr {

void MetaPlayerController::update() {
    const Input& input = engine().input();
    horizontal = input.getAxis("Horizontal");
    vertical = input.getAxis("Vertical");
    // This dead zone also guarantees a vector with length for normalize below.
    isInput = std::fabs(horizontal) >= 0.1f || std::fabs(vertical) >= 0.1f;
    if (isInput) {
        // Tilt sets direction only: an input of (0.1, 0) becomes (1, 0, 0) and moves at full
        // playerSpeed.
        const glm::vec3 direction = glm::normalize(glm::vec3(horizontal, 0.0f, vertical));
        const glm::vec3 step = direction * playerSpeed * engine().time().deltaTime();
        if (CharacterController* mover = controller.get())
            mover->Move(step);
        else
            transform().setPosition(transform().position() + step);
        transform().setRotation(lookRotation(direction));
    }
    if (Animator* anim = myAnimation.get()) {
        anim->setBool("IsCarry", isCarry);
        anim->setBool("IsIdle", !isInput);
    }
}

}  // namespace mr
