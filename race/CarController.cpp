/*
 * Each physics step turns the ground and forward probes into one forward speed or a block; the
 * order of the branches decides which rule wins when several apply. A block sets stopMoving, which
 * onEnable clears. onDisable saves the body's velocities for onEnable, so a shape switched back in
 * picks up the motion it left with.
 */
#include "race/CarController.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "profile/GlobalConstant.h"
#include "race/RaceServices.h"

namespace mr {

namespace {
constexpr glm::vec3 kDownOrigin{0.0f, 1.0f, 0.01f};
constexpr glm::vec3 kForwardOrigin{-0.5f, 0.5f, -0.5f};
}  // namespace

void CarController::awake() {
    body();
    if (Player && shape == Shapes::Car) speed = static_cast<float>(GlobalConstant::speedCarPlayer);
}

void CarController::onEnable() {
    stopMoving = false;
    Rigidbody* b = body();
    if (!b) return;
    b->setVelocity(storedVelocity);
    if (glm::length(b->angularVelocity()) != 0.0f) b->setAngularVelocity(storedAngularVelocity);
    b->setDrag(0.2f);
    b->wakeUp();
    // The stored hitDown dates from before the switch, so the ground is probed afresh before
    // choosing between the restored velocity and a launch.
    hitDown = probeDown(kDownOrigin, 0.05f, 1.2f);
    // A vehicle that appears in the air is launched forward.
    if (!hitDown) b->setVelocity(transform().forward() * speed);
}

void CarController::onDisable() {
    if (!rb) return;
    storedVelocity = rb->velocity();
    storedAngularVelocity = rb->angularVelocity();
}

void CarController::block() {
    stopMoving = true;
    if (!rb) return;
    rb->setDrag(2.0f);
    // Keeping a quarter of the velocity lets the vehicle run out against the higher drag: 12
    // becomes 3.
    rb->setVelocity(rb->velocity() * 0.25f);
}

void CarController::fixedUpdate() {
    hitDown = probeDown(kDownOrigin, 0.05f, 1.2f);
    hitForward = probeForward(kForwardOrigin, 1.5f);
    // The probes run before this return because FallGuard reads hitDown from a blocked vehicle
    // too.
    if (stopMoving) return;

    const glm::vec3 forward = transform().forward();
    if (hitForward.is(tags::Cliff) || hitForward.is(tags::Obstacle) || hitDown.is(tags::StairSlope)) {
        block();
    } else if ((hitDown.is(tags::Ice) && !isSki) || (hitDown.is(tags::Sand) && !isOffroad)) {
        // The wrong vehicle on ice or sand gets a third of its speed, 3 instead of 9. This also
        // catches a ski vehicle on sand, ahead of its own rule below.
        setVelocity(forward * speed / 3.0f);
    } else if (hitDown.is(tags::Bridge) && !isBike) {
        block();
    } else if (hitDown.is(tags::Water)) {
        setVelocity(forward * speed / 3.0f);
    } else if ((hitDown && isSki && !hitDown.is(tags::Ice)) ||
               (hitDown && isOffroad && !hitDown.is(tags::Sand))) {
        // Off their own terrain the specialised vehicles do two thirds, 6 instead of 9; bridges
        // and water have been dealt with above.
        setVelocity(forward * speed / 1.5f);
    } else if (!hitDown) {
        // falling: the physics engine has the velocity
    } else {
        setVelocity(forward * speed);
    }
}

void CarController::onTriggerEnter(Collider& other) {
    applyFinish(other);
}

}  // namespace mr
