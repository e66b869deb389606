/*
 * Advances a damped spring by one time step, carrying its speed between calls in the caller's
 * velocity.
 */
#include "race/SmoothDamp.h"

#include <algorithm>

namespace mr {

glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Polynomial approximation of e^-x: x = 1 gives 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    glm::vec3 out = target + (change + temp) * exp;
    // Never overshoot the target.
    if (glm::dot(target - current, out - target) > 0.0f) {
        out = target;
        velocity = dt > 0.0f ? (out - target) / dt : glm::vec3(0.0f);
    }
    return out;
}

}  // namespace mr
