/*
 * Drives forward at a set speed while the down probe finds ground, until a cliff, stairs or a
 * bridge latches stopMoving. Collisions work apart from that latch, so a stopped tank still breaks
 * what it touches. Each hit object is destroyed for every racer, but effects and sounds are kept
 * to the player's shape.
 */
#include "race/TankController.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collision.h"
#include "race/Shapes.h"
#include "sound/SoundController.h"

namespace mr {

namespace {
void restartEffect(GameObject* fx, glm::vec3 at) {
    if (!fx) return;
    fx->transform().setPosition(at);
    // Switching off and on again starts an effect that is still active from the last hit.
    fx->setActive(false);
    fx->setActive(true);
}
}  // namespace

void obstaclePaint::ENablePaint() {
    if (paint) paint->setActive(true);
}

void TankController::awake() {
    body();
}

void TankController::onEnable() {
    // The latch is cleared here and nowhere else in this class, so a stopped tank steers again
    // after it is next enabled.
    stopMoving = false;
}

void TankController::update() {
    hitDown = probeDown({0.0f, 1.0f, 0.01f}, 0.05f, 1.2f);
    hitForward = probeForward({0.0f, 0.5f, -0.5f}, 1.0f);
    // The probes above are refreshed even when stopped, so hitDown and hitForward stay current.
    if (stopMoving) return;
    if (hitForward.is(tags::Cliff) || hitDown.is(tags::StairSlope) || (hitDown.is(tags::Bridge) && !isBike)) {
        stopMoving = true;  // no braking: the tank just stops steering
    } else if (hitDown) {
        setVelocity(transform().forward() * speed);
    }
}

void TankController::onTriggerEnter(Collider& other) {
    applyFinish(other);
}

void TankController::onCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    // An object already destroyed by an earlier contact is skipped, so its effect does not run
    // twice.
    if (!other || other->isDestroyed()) return;
    if (other->compareTag(tags::Obstacle)) {
        if (isPlayerShape()) {
            restartEffect(TntEffect.get(), other->transform().position() + glm::vec3(0.0f, 0.5f, 0.0f));
            playSound(tntSound);
        }
        engine().destroy(*other);
    } else if (other->compareTag(tags::Bucket)) {
        if (isPlayerShape()) {
            restartEffect(PaintEffect.get(), other->transform().position());
            playSound(bucketSound);
        }
        // The paint belongs to the parent, which is reached through the bucket, so this comes
        // before the bucket is destroyed.
        if (GameObject* parent = other->parent())
            if (auto* p = parent->getComponent<obstaclePaint>()) p->ENablePaint();
        engine().destroy(*other);
    }
}

}  // namespace mr
