/*
 * Eases the chosen object towards its target a frame at a time while doLerp holds, and drops the
 * flag on arrival or when either end is missing.
 */
#include "town/delivery/PositionLerper.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"

namespace mr {

void PositionLerper::update() {
    if (!doLerp) return;
    GameObject* moved = myTransform.get();
    if (!moved || !positionToLerp) {
        doLerp = false;  // nothing to glide to: input must not stay locked
        return;
    }
    const glm::vec3 now = moved->transform().position();
    const glm::vec3 target = positionToLerp->transform().position();
    if (glm::distance(now, target) < 0.6f) {
        doLerp = false;
        return;
    }
    // With time 2 and a frame of 0.02 s, k is 0.04 of the remaining way; the clamp keeps a long
    // frame from passing the target.
    const float k = std::clamp(time * engine().time().deltaTime(), 0.0f, 1.0f);
    moved->transform().setPosition(glm::mix(now, target, k));
    if (auto* body = moved->getComponent<Rigidbody>()) body->setPosition(moved->transform().position());
}

}  // namespace mr
