/*
 * Eases the door's yaw each frame towards shut (0) or openDegrees, following the animator bool
 * that Customer sets.
 */
#include "town/DoorSwing.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace mr {

void DoorSwing::update() {
    const bool closed = animator && animator->getBool("DoorClose");
    const float want = closed ? 0.0f : openDegrees;
    // The exponential keeps the swing's speed independent of the frame rate.
    const float k = 1.0f - std::exp(-10.0f * engine().time().deltaTime());
    angle_ += (want - angle_) * k;
    transform().setLocalEulerAngles({0.0f, angle_, 0.0f});
}

}  // namespace mr
