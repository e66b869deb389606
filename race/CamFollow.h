#pragma once
// A plain follower for any object: keeps the offset to player it had on its first frame, lagging
// by a small fraction each frame.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class CamFollow : public Component {
public:
    Ref<GameObject> player;
    float speed = 0.125f;
    glm::vec3 offset{0.0f};  // taken on the first frame

    void start() override;
    void lateUpdate() override;
};

}  // namespace mr
