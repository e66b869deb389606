/*
 * Each late update eases the arrow towards an anchor near the player, then turns it a limited step
 * towards the target. The anchor's offset is in world axes, so it does not swing round as the
 * player turns.
 */
#include "town/delivery/ArrowController.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "town/delivery/Facing.h"

namespace mr {

glm::vec3 rotateTowards(glm::vec3 from, glm::vec3 to, float maxRadians) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return from;
    const glm::vec3 a = from / lf, b = to / lt;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle <= maxRadians) return b * lf;
    glm::vec3 axis = glm::cross(a, b);
    // Opposite directions give a zero cross product, so a fixed axis not parallel to a stands in.
    if (glm::length(axis) < 1e-6f) axis = std::fabs(a.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    return glm::angleAxis(maxRadians, glm::normalize(axis)) * a * lf;
}

void ArrowController::lateUpdate() {
    if (!player || !target) return;
    const float dt = engine().time().deltaTime();
    const glm::vec3 anchor = player->transform().position() + glm::vec3(-left, up, forwrd);
    const glm::vec3 now = transform().position();
    transform().setPosition(glm::mix(now, anchor, std::clamp(smoothTime * dt, 0.0f, 1.0f)));
    targetDirection = target->transform().position() - transform().position();
    singleStep = smoothTime * dt;
    newDirection = rotateTowards(transform().forward(), targetDirection, singleStep);
    newDirection.y = 0.0f;
    // Without a horizontal part there is no heading to look along, so the old rotation stays.
    if (glm::dot(newDirection, newDirection) < 1e-10f) return;
    transform().setRotation(lookRotation(newDirection));
}

}  // namespace mr
