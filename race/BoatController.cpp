/*
 * Each physics step probes below and ahead, then does one of three things: halts at a stopper,
 * drops its ride and turns solid off the water, or rides the surface as a light trigger body.
 * While riding, IsJustEnabled chooses between easing toward targetpos and being pinned to it with
 * forward velocity. hitDown outlives a step, so onEnable judges the ground by the last stored
 * probe until fixedUpdate takes a new one.
 */
#include "race/BoatController.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "race/Shapes.h"
#include "race/SmoothDamp.h"

namespace mr {

void BoatController::awake() {
    body();
    collider();
}

Collider* BoatController::collider() {
    if (!col) col = gameObject().getComponentInChildren<Collider>(true);
    return col;
}

void BoatController::setSolid(bool solid) {
    // Solid is the opposite of trigger, so equal flags mean the collider is in the wrong state and
    // needs the change.
    if (Collider* c = collider(); c && c->isTrigger() == solid) c->setIsTrigger(!solid);
}

void BoatController::makeHeavy() {
    if (!rb) return;
    rb->setMass(1000.0f);
    rb->setUseGravity(true);
}

void BoatController::stop() {
    stopMoving = true;
    if (!rb) return;
    rb->setDrag(2.0f);
    rb->setVelocity(glm::vec3(0.0f));
}

void BoatController::onEnable() {
    IsJustEnabled = true;
    collider();
    Rigidbody* b = body();
    if (b) b->setDrag(0.2f);
    if (!hitDown.is(tags::Water) && b) {
        makeHeavy();
        b->setDrag(2.0f);
    }
    stopMoving = false;
    IsBoatPusherEnabled = false;
}

void BoatController::fixedUpdate() {
    hitDown = probeDown({0.0f, 1.0f, 0.01f}, 0.7f, 2.0f);
    hitForward = probeForward({0.0f, 0.5f, -0.5f}, 1.9f);

    if (hitForward.is(tags::BoatStopper)) {
        setSolid(true);
        IsBoatPusherEnabled = false;
        stop();
        return;
    }
    const bool onWater = hitDown.is(tags::Water) || hitDown.is(tags::BoatPusher);
    // A stopped boat resumes only when its probe finds water or a pusher; until then it is kept
    // heavy, without zeroing its velocity again, so it can fall.
    if (stopMoving) {
        if (!onWater) {
            makeHeavy();
            return;
        }
        stopMoving = false;
    }
    if (!onWater) {
        setSolid(true);
        // This step only halts the boat; mass and gravity follow on the next one, through the
        // stopMoving branch.
        stop();
        return;
    }

    const bool pusher = hitDown.is(tags::BoatPusher);
    setSolid(false);
    IsBoatPusherEnabled = true;
    glm::vec3 p = transform().position();
    // Water whose object lies at height 2 holds the boat at 2.55; a pusher there holds it at 2.65
    // and carries it 0.17 further along z each step.
    targetpos = {p.x, hitDown.objectPosition.y + (pusher ? 0.65f : 0.55f), pusher ? p.z + 0.17f : p.z};
    if (rb) {
        rb->setMass(1.0f);
        rb->setUseGravity(false);
        rb->setDrag(0.2f);
    }
    if (!IsJustEnabled) {
        teleport(targetpos);
        setVelocity(transform().forward() * speed);
    } else {
        glm::vec3 next = smoothDamp(p, targetpos, velocity, smoothTime, engine().time().fixedDeltaTime());
        teleport(next);
        // On plain water x and z already match the target, so only the height gap counts here.
        if (glm::distance(next, targetpos) < 0.18f) IsJustEnabled = false;
    }
}

void BoatController::onTriggerEnter(Collider& other) {
    applyFinish(other);
}

}  // namespace mr
