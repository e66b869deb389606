/*
 * Swings a body's arms and legs according to how far it moved since the last frame, so no speed
 * has to be passed in.
 */
#include "town/WalkCycle.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace mr {

void WalkCycle::start() {
    // Without this the first frame would measure from the initial last_ and could show a false
    // burst of speed.
    if (body) last_ = body->transform().position();
}

void WalkCycle::lateUpdate() {
    if (!body) return;
    const float dt = engine().time().deltaTime();
    const glm::vec3 now = body->transform().position();
    glm::vec3 moved = now - last_;
    moved.y = 0.0f;
    last_ = now;
    const float speed = dt > 0.0f ? glm::length(moved) / dt : 0.0f;
    float swing = 0.0f;
    if (speed > 0.2f) {
        phase_ += dt * (4.0f + speed * 1.2f);
        // At speed 5 the phase gains 10 radians a second and the swing peaks at 32 degrees; the
        // cap of 40 takes over from speed 7.
        swing = std::sin(phase_) * std::fmin(40.0f, 12.0f + speed * 4.0f);
    } else {
        phase_ = 0.0f;
    }
    const bool pick = animator && animator->getBool(armsUp);
    if (legL) legL->transform().setLocalEulerAngles({swing, 0, 0});
    if (legR) legR->transform().setLocalEulerAngles({-swing, 0, 0});
    const float armBase =
        pick ? -150.0f + 20.0f * std::sin(static_cast<float>(engine().time().time()) * 6.0f) : 0.0f;
    if (armL) armL->transform().setLocalEulerAngles({pick ? armBase : -swing, 0, 0});
    if (armR) armR->transform().setLocalEulerAngles({pick ? armBase : swing, 0, 0});
}

}  // namespace mr
