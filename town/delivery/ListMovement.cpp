/*
 * Two coroutines share the work: loop picks the next point at random intervals, and moveTo walks
 * there frame by frame. isMoving keeps walks from overlapping, and isActive holds everything back
 * until the delay has passed.
 */
#include "town/delivery/ListMovement.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "town/delivery/Facing.h"

namespace mr {

void ListMovement::onEnable() {
    invoke("WaitToActive", waitToOn, [this] { WaitToActive(); });
}

void ListMovement::WaitToActive() {
    isActive = true;
    if (myBody) myBody->setActive(true);
}

void ListMovement::start() {
    // An empty list never starts the loop, which keeps the modulo there from dividing by zero.
    if (!movePoints.empty()) startRoutine(loop());
}

Routine ListMovement::loop() {
    int index = 0;
    while (true) {
        if (!isMoving && isActive) {
            startRoutine(moveTo(index));
            // Three points give 0, 1, 2, 0 and so on.
            index = (index + 1) % static_cast<int>(movePoints.size());
        }
        // The wait runs alongside the walk, and a turn that finds it unfinished just waits again.
        // A minimum of 3 with a maximum of 1 becomes 3 to 3.
        co_await wait(engine().random().range(minWaitTime, std::max(minWaitTime, maxWaitTime)));
    }
}

Routine ListMovement::moveTo(int index) {
    isMoving = true;
    visits_.push_back(index);
    if (visits_.size() > 32) visits_.erase(visits_.begin());
    Ref<GameObject> point = movePoints[static_cast<size_t>(index)];
    while (point && isActive) {
        targetPosition = point->transform().position();
        const glm::vec3 now = transform().position();
        const glm::vec3 to = targetPosition - now;
        const float distance = glm::length(to);
        if (distance <= 0.05f) break;
        const float dt = engine().time().deltaTime();
        moveDirection = to / distance;
        // Capping the step at the remaining distance prevents overshoot: with 0.1 left and a step
        // of 0.2, it moves 0.1.
        transform().setPosition(now + moveDirection * std::min(distance, moveSpeed * dt));
        glm::vec3 flat(moveDirection.x, 0.0f, moveDirection.z);
        // A purely vertical move has no heading on the ground, so the old rotation stays.
        if (glm::dot(flat, flat) > 1e-8f)
            transform().setRotation(glm::slerp(transform().rotation(), lookRotation(flat),
                                               std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
        co_await nextFrame();
    }
    isMoving = false;
}

}  // namespace mr
