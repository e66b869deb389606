/*
 * Starts the rig at its start point, waits out the delay, then closes in on the end point and
 * hands over there.
 */
#include "town/delivery/CameraPositionLerping.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "town/delivery/MetaCameraFollow.h"
#include "town/delivery/ReferenceManager.h"

namespace mr {

void CameraPositionLerping::start() {
    if (startPos)
        transform().setPositionAndRotation(startPos->transform().position(),
                                           startPos->transform().rotation());
}

void CameraPositionLerping::update() {
    if (!endPos) return;
    const float dt = engine().time().deltaTime();
    if (Deley >= 0.0f) Deley -= dt;
    const glm::vec3 end = endPos->transform().position();
    if (Deley <= 0.0f) {
        const glm::vec3 now = transform().position();
        // At 1.5 and a frame of 0.02 s this covers 3% of the remaining way. Steps shrink near the
        // end, so arrival is tested by distance below.
        transform().setPosition(glm::mix(now, end, std::clamp(smoothTime * dt, 0.0f, 1.0f)));
    }
    if (glm::distance(transform().position(), end) >= 0.1f) return;
    if (ReferenceManager* hub = ReferenceManager::Instance) {
        if (hub->playerReference) hub->playerReference->setActive(true);
        if (hub->playerCamera) hub->playerCamera->gameObject().setActive(true);
    }
    gameObject().setActive(false);
}

}  // namespace mr
