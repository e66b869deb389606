/*
 * Steers the runner by setting the body's velocity in each physics step from two probes, one ahead
 * and one below. The surfaces are tested in a fixed order: cliff, stairs, water, nothing below,
 * then other ground. Two flags suspend this steering: IsclimbEnding while a tween lifts the runner
 * over a cliff top, and isHitBackWait after a ball hit. The body's motion is stored when the shape
 * is disabled and given back when it is enabled, so it carries over a switch of shape.
 */
#include "race/ShapeController.h"

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "race/GameController.h"
#include "race/Shapes.h"
#include "sound/SoundController.h"

namespace mr {

void ShapeController::start() {
    if (!anim) anim = refOf(gameObject().getComponentInChildren<Animator>(true));
    if (!controller) controller = refOf(&GameController::Instance(engine()));
}

void ShapeController::onEnable() {
    if (!audio) audio = refOf(getComponent<AudioSource>());
    Rigidbody* b = body();
    if (!b) return;
    b->setVelocity(storedVelocity);
    if (glm::length(b->angularVelocity()) != 0.0f) b->setAngularVelocity(storedAngularVelocity);
    b->wakeUp();
}

void ShapeController::onDisable() {
    // Tests rb rather than calling body(), so a shape that has never looked up its body saves
    // nothing.
    if (!rb) return;
    storedVelocity = rb->velocity();
    storedAngularVelocity = rb->angularVelocity();
}

bool ShapeController::isClimb() const {
    // The animator's flag decides when there is one; climb_ stands in without it, and setClimb
    // writes both.
    return anim ? anim->getBool("IsClimb") : climb_;
}
void ShapeController::setClimb(bool on) {
    climb_ = on;
    if (anim) anim->setBool("IsClimb", on);
}
void ShapeController::setFootsteps(bool on) {
    if (audio && audio->enabled() != on) audio->setEnabled(on);
}

void ShapeController::fixedUpdate() {
    // Repeated from start() so that a step doesn't depend on start() having run.
    if (!controller) controller = refOf(&GameController::Instance(engine()));
    if (controller->isGamePaused || isHitBackWait) return;
    // Starts 1.0 above the origin and travels 1.2, so it finds ground down to roughly 0.2 below an
    // upright shape's feet.
    hitDown = probeDown({0.0f, 1.0f, 0.01f}, 0.05f, 1.2f);
    // Starts 0.5 behind the origin in world Z with length 0.5, so for a runner facing +Z it ends
    // level with the origin.
    hitForward = probeForward({0.0f, 0.5f, -0.5f}, 0.5f);
    if (IsclimbEnding) return;

    const glm::vec3 up = transform().up();
    const glm::vec3 forward = transform().forward();
    // Tested before the ground, since a runner at the foot of a cliff touches both. At speed 6 the
    // climb rises at 4.
    if (hitForward.is(tags::Cliff)) {
        setFootsteps(false);
        setVelocity(up * (speed / 1.5f));
        if (!isClimb()) setClimb(true);
    } else if (hitDown.is(tags::StairSlope)) {
        setFootsteps(true);
        if (isClimb()) {
            setClimb(false);
            // Leaving a climb onto stairs is slower than walking them, 2 against 3 per axis at
            // speed 6, and the 0.4 lift clears the edge.
            setVelocity((up + forward) * (speed / 3.0f));
            teleport(transform().position() + glm::vec3(0.0f, 0.4f, 0.0f));
        } else {
            setVelocity((up + forward) * (speed * 0.5f));
        }
    } else if (hitDown.is(tags::Water)) {
        setFootsteps(false);
        setVelocity(forward * (speed / 1.5f));
    } else if (!hitDown) {
        // falling: the physics engine has the velocity
    } else {
        setFootsteps(true);
        if (isClimb()) {
            setClimb(false);
            // Holds off the steering above until the tween ends.
            IsclimbEnding = true;
            Ref<ShapeController> self = ref<ShapeController>();
            const float startY = transform().position().y;
            tween::to(engine(), &gameObject(), 0.35f,
                      [self, startY](float t) {
                          if (!self) return;
                          // X and Z are read afresh so that other movement is kept; only the
                          // height follows the tween, 0.7 up in 0.35 seconds.
                          glm::vec3 p = self->transform().position();
                          p.y = startY + 0.7f * t;
                          self->teleport(p);
                      })
                .setEase(Ease::Linear)
                .onComplete([self] {
                    if (self) self->IsclimbEnding = false;
                });
        } else {
            setVelocity(forward * speed);
        }
    }
}

void ShapeController::onTriggerEnter(Collider& other) {
    if (applyFinish(other)) return;
    applyCashPickup(other, cashParticleEffect.get(), hitCashSound);
}

void ShapeController::onCollisionEnter(const Collision& collision) {
    GameObject* ball = collision.gameObject;
    if (!ball || !ball->compareTag(tags::Ball) || ball->isDestroyed()) return;
    setVelocity(glm::vec3(0.0f));
    if (anim) anim->setTrigger("HitBack");
    // Makes fixedUpdate return early, otherwise the next step would overwrite the zero velocity.
    isHitBackWait = true;
    Ref<ShapeController> self = ref<ShapeController>();
    tween::delayedCall(
        engine(), 2.3f,
        [self] {
            if (self) self->isHitBackWait = false;
        },
        true);
    if (isPlayerShape()) {
        if (GameObject* fx = ballParticleEffect.get()) {
            fx->transform().setPosition(ball->transform().position());
            fx->setActive(false);
            fx->setActive(true);
        }
        playSound(hitballSound);
    }
    engine().destroy(*ball);
}

}  // namespace mr
