#pragma once
// Critically damped smoothing toward a target (the usual engine's SmoothDamp), unlimited speed.

#include <glm/glm.hpp>

namespace mr {

// Moves current toward target; velocity is the caller's smoothing state.
glm::vec3 smoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt);

}  // namespace mr
