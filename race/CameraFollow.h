#pragma once
// The race follow camera (on the main camera) and the intro presenter's camera. The HUD room owns
// their full behaviour; these forms follow their target so the race can be watched.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class CameraFollow : public Component {
public:
    glm::vec3 offset{0.0f, 0.0f, -10.0f};
    float smoothTime = 0.25f;
    glm::vec3 velocity{0.0f};
    bool isFollowing = true;
    Ref<GameObject> target;
    glm::vec3 targetPosition{0.0f};

    void start() override;
    void lateUpdate() override;
};

namespace GD {
// The intro camera: sits behind its target and looks at it.
class CameraFollow : public Component {
public:
    glm::vec3 offset{0.0f, 3.0f, -6.0f};
    Ref<GameObject> target;
    void SetTarget(GameObject* temp);
    void lateUpdate() override;
};
}  // namespace GD

}  // namespace mr
