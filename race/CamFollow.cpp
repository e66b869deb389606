/*
 * Places the object each frame at the player's position plus the starting offset, with a remnant
 * of the previous gap.
 */
#include "race/CamFollow.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace mr {

void CamFollow::start() {
    if (player) offset = transform().position() - player->transform().position();
}

void CamFollow::lateUpdate() {
    if (!player) return;
    const glm::vec3 desired = player->transform().position() + offset;
    // This is the share of the gap that stays, so a higher speed trails more: 0.125 over 0.02 s
    // leaves 0.0025.
    const float lag = std::clamp(speed * engine().time().deltaTime(), 0.0f, 1.0f);
    transform().setPosition(desired + (transform().position() - desired) * lag);
}

}  // namespace mr
