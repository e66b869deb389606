/*
 * Flies the balloon from two probes per frame: a solid hit ahead starts a climb that overrides the
 * height control, otherwise the distance to the ground selects the velocity.
 */
#include "race/HotBallonController.h"

#include "platform/core/Engine.h"

namespace mr {

void HotBallonController::awake() {
    body();
}

void HotBallonController::onEnable() {
    stopMoving = false;
    isGoingUp = false;
    changeStateTime = 0.0f;
}

void HotBallonController::update() {
    // The timer also runs while blocked, so after a long climb the first clear frame can already
    // end it.
    changeStateTime += engine().time().deltaTime();
    hitDown = probeDown({0.0f, 1.0f, 0.01f}, 0.05f, 50.0f);
    hitForward = probeForwardSphere({0.0f, 0.5f, -1.0f}, 1.5f, 2.5f);
    if (stopMoving) return;

    const glm::vec3 up = transform().up();
    const glm::vec3 forward = transform().forward();
    if (hitForward && !hitForward.isTrigger) {
        isGoingUp = true;
        setVelocity(up * speed);
    } else if (changeStateTime > 0.35f) {
        // The climb lasts until the way is clear and the running period has expired.
        isGoingUp = false;
        changeStateTime = 0.0f;
    }
    if (isGoingUp) {
        setVelocity(up * speed);
        return;
    }
    const float height = hitDown ? glm::distance(transform().position(), hitDown.point) : 0.0f;
    // Between 4 and 6 neither branch applies and the last velocity stays. Below 4, speed 15 gives
    // 10 up and 10 forward.
    if (hitDown && height < 4.0f) {
        setVelocity((up + forward) * (speed / 1.5f));
    } else if (!hitDown || height > 6.0f) {
        setVelocity(forward * speed);
    }
}

void HotBallonController::onTriggerEnter(Collider& other) {
    if (applyFinish(other)) return;
    applyCashPickup(other, cashParticleEffect.get(), hitCashSound);
}

}  // namespace mr
