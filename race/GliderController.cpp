/*
 * Flies the parachute by choosing a velocity each frame from a downward and a forward probe.
 * Enabling it again releases a glider that a cliff had stopped, and triggers go to applyFinish.
 */
#include "race/GliderController.h"

#include "platform/core/Engine.h"
#include "race/Shapes.h"

namespace mr {

void GliderController::awake() {
    body();
}

void GliderController::onEnable() {
    stopMoving = false;
    setVelocity(transform().forward() * (speed / 2.4f));
}

void GliderController::update() {
    hitDown = probeDown({0.0f, 1.0f, 0.01f}, 0.05f, 50.0f);
    hitForward = probeForward({0.0f, 0.5f, -0.5f}, 1.0f);
    if (stopMoving) return;

    const glm::vec3 forward = transform().forward();
    if (hitForward.is(tags::Cliff)) {
        // Holds until the next onEnable; later frames still probe but set no velocity.
        stopMoving = true;
        setVelocity(glm::vec3(0.0f));
        return;
    }
    const bool overRamp = hitDown.is(tags::Ramp);
    const float height = hitDown ? glm::distance(transform().position(), hitDown.point) : 0.0f;
    if (hitDown && !overRamp && height < 0.5f) {
        setVelocity(forward * (speed / 2.4f));
    } else if (hitDown && !overRamp && height <= 2.5f) {
        // mid height: keeps its velocity
    } else {
        // Reached above 2.5, over ramps and with no ground in reach: speed 12 gives 15 forward and
        // 6 down.
        setVelocity(forward * (speed + 3.0f) - transform().up() * (speed * 0.5f));
    }
}

void GliderController::onTriggerEnter(Collider& other) {
    applyFinish(other);
}

}  // namespace mr
