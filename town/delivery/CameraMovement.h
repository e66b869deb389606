#pragma once
// A follow camera kept inside a rectangle of x and y.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class CameraMovement : public Component {
public:
    Ref<GameObject> target;
    float smoothTime = 0.2f;  // seconds
    glm::vec3 offset{0.0f};
    bool clampToBounds = true;
    glm::vec2 minBounds{0.0f}, maxBounds{0.0f};
    glm::vec3 velocity{0.0f};

    void lateUpdate() override;
};

}  // namespace mr
