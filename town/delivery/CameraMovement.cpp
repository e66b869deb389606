/*
 * Eases the camera towards its target plus offset, carrying velocity from frame to frame.
 */
#include "town/delivery/CameraMovement.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "town/delivery/SmoothDamp.h"

namespace mr {

void CameraMovement::lateUpdate() {
    if (!target) return;
    glm::vec3 desired = target->transform().position() + offset;
    if (clampToBounds) {
        // std::clamp needs a low bound no higher than the high one; std::max ensures that for
        // swapped bounds.
        desired.x = std::clamp(desired.x, minBounds.x, std::max(minBounds.x, maxBounds.x));
        desired.y = std::clamp(desired.y, minBounds.y, std::max(minBounds.y, maxBounds.y));
    }
    transform().setPosition(
        smoothDamp(transform().position(), desired, velocity, smoothTime, engine().time().deltaTime()));
}

}  // namespace mr
