#pragma once
// Ambient traffic (boats, carts, birds): after waitToOn seconds the body shows and walks its list
// of points in order, waiting a random time between moves.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class ListMovement : public Component {
public:
    std::vector<Ref<GameObject>> movePoints;
    float moveSpeed = 2.0f;      // units per second
    float rotationSpeed = 5.0f;  // slerp factor per second
    float minWaitTime = 1.0f, maxWaitTime = 3.0f;
    bool isMoving = false;
    float waitToOn = 0.0f;
    bool isActive = false;
    Ref<GameObject> myBody;
    glm::vec3 targetPosition{0.0f};
    glm::vec3 moveDirection{0.0f};

    void WaitToActive();
    // The last points moved to, oldest first (for the automation report and tests).
    const std::vector<int>& visits() const { return visits_; }

    void onEnable() override;
    void start() override;

private:
    Routine loop();
    Routine moveTo(int index);
    std::vector<int> visits_;
};

}  // namespace mr
