#pragma once
// The district's follow camera: eases after the character at a fixed offset.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class MetaCameraFollow : public Component {
public:
    glm::vec3 offset{0.0f, 0.0f, -10.0f};
    float smoothTime = 0.25f;  // seconds
    glm::vec3 velocity{0.0f};
    bool isFollowing = true;
    Ref<GameObject> target;

    void start() override;
    void lateUpdate() override;
};

}  // namespace mr
