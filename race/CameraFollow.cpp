/*
 * Eases the camera toward the target's position plus offset each frame, with velocity carrying the
 * smoothing from one call to the next.
 */
#include "race/CameraFollow.h"

#include "platform/core/Engine.h"
#include "race/SmoothDamp.h"

namespace mr {

void CameraFollow::start() {
    engine().time().setTargetFrameRate(60);
}

void CameraFollow::lateUpdate() {
    // While not following, the camera and its smoothing state stay as they are.
    if (!isFollowing || !target) return;
    targetPosition = target->transform().position() + offset;
    transform().setPosition(smoothDamp(transform().position(), targetPosition, velocity, smoothTime,
                                       engine().time().deltaTime()));
}

}  // namespace mr
