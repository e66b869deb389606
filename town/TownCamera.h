#pragma once
// The town's camera: follows the player from above and behind at a fixed angle, easing after it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class TownCamera : public Component {
public:
    Ref<GameObject> target;
    glm::vec3 offset{0.0f, 24.0f, -17.0f};
    float followRate = 6.0f;  // per second; larger keeps closer

    // Puts the camera at its place behind the target at once (island travel, start).
    void snap();
    void start() override;
    void lateUpdate() override;
};

// Keeps its object facing the main camera (the customers' bubbles).
class Billboard : public Component {
public:
    void lateUpdate() override;
};

}  // namespace mr
