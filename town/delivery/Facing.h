#pragma once
// The rotation that turns an object's forward (+Z) to face a direction on the ground.

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mr {

inline glm::quat lookRotation(glm::vec3 direction) {
    return glm::angleAxis(std::atan2(direction.x, direction.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace mr
