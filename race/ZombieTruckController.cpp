/*
 * Sets the truck's velocity from two probes each frame and destroys balls that reach it by trigger
 * or by collision. Both contact paths end in smash(), which handles the effect, the sound and the
 * removal. Blocking terrain sets stopMoving and brakes once; enabling the object again clears both
 * the latch and the extra drag.
 */
#include "race/ZombieTruckController.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "profile/GlobalConstant.h"
#include "race/RaceServices.h"
#include "sound/SoundController.h"

namespace mr {

void ZombieTruckController::awake() {
    body();
    // Both conditions are needed: a computer racer, or another shape using this class, keeps the
    // speed it was set up with.
    if (Player && shape == Shapes::ZombieTruck)
        speed = static_cast<float>(GlobalConstant::speedZombieTruckPlayer);
}

void ZombieTruckController::onEnable() {
    stopMoving = false;
    // Undoes the drag of 2.0 left by an earlier stop.
    if (Rigidbody* b = body()) b->setDrag(0.2f);
}

void ZombieTruckController::update() {
    hitDown = probeDown({0.0f, 1.0f, 0.01f}, 0.05f, 1.2f);
    hitForward = probeForward({0.0f, 0.5f, -0.5f}, 1.0f);
    if (stopMoving) return;
    const glm::vec3 forward = transform().forward();
    if (hitForward.is(tags::Cliff) || hitDown.is(tags::StairSlope) || (hitDown.is(tags::Bridge) && !isBike)) {
        stopMoving = true;
        if (rb) {
            rb->setDrag(2.0f);
            // Runs once, because stopMoving is now set: 8 m/s drops to 2 m/s and the higher drag
            // takes off the rest.
            rb->setVelocity(rb->velocity() * 0.25f);
        }
    } else if (hitDown.is(tags::Water)) {
        setVelocity(forward * speed * 0.25f);
    } else if (hitDown) {
        setVelocity(forward * speed);
    }
}

void ZombieTruckController::smash(GameObject& ball) {
    // The same ball may be reported by both a trigger and a collision; the second report ends
    // here.
    if (ball.isDestroyed()) return;
    if (isPlayerShape()) {
        if (GameObject* fx = particleEffect.get()) {
            // Turned off, moved, then turned on, so the effect restarts at this ball's position.
            fx->setActive(false);
            fx->transform().setPosition(ball.transform().position());
            playSound(hitballSound);
            fx->setActive(true);
        } else {
            playSound(hitballSound);
        }
    }
    engine().destroy(ball);
}

void ZombieTruckController::onTriggerEnter(Collider& other) {
    // A finish trigger is fully handled by applyFinish() and is not tested as a ball.
    if (applyFinish(other)) return;
    if (other.gameObject().compareTag(tags::Ball)) smash(other.gameObject());
}

void ZombieTruckController::onCollisionEnter(const Collision& collision) {
    if (collision.gameObject && collision.gameObject->compareTag(tags::Ball)) smash(*collision.gameObject);
}

}  // namespace mr
