#pragma once
// The race follow camera on the main camera: it trails its target by a fixed offset with
// critically damped smoothing. The player racer sets target and isFollowing; the bonus-level
// steering sets offset.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "race/GDCameraFollow.h"  // the intro camera, GD::CameraFollow

namespace mr {

class CameraFollow : public Component {
public:
    glm::vec3 offset{0.0f, 0.0f, -10.0f};
    float smoothTime = 0.25f;  // seconds
    glm::vec3 velocity{0.0f};  // smoothing state
    bool isFollowing = true;
    Ref<GameObject> target;
    glm::vec3 targetPosition{0.0f};

    void start() override;
    void lateUpdate() override;
};

}  // namespace mr
