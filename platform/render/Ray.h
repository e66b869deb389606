#pragma once
// A half line in world space, as cameras cast through screen points.

#include <glm/glm.hpp>

namespace mr {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace mr
