/*
 * Keeps a body's settings and passes changes on to its Bullet body while one exists. Enabling
 * registers it with the physics world, and disabling or destroying removes it. Without a Bullet
 * body, getters fall back to the stored velocities or the object's transform, so code can use the
 * component before it enters the world. Changes to mass, constraints and kinematic state are
 * pushed to the world at once, while drag, gravity and the spin limit are only stored here.
 * Continuous forces gather in the handle, whereas impulses change the velocity immediately.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/internal/BulletWorld.h"

namespace mr {

namespace {

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool checkVector(glm::vec3 v, const char* what, const GameObject& o) {
    if (finite(v)) return true;
    MR_LOG_WARN("PHYSICS: %s of '%s' must be finite; value refused", what, o.name().c_str());
    return false;
}

bool checkRate(float value, const char* what, const GameObject& o) {
    // NaN fails the first comparison and infinity the second, so neither can reach the stored
    // rates.
    if (value >= 0.0f && std::isfinite(value)) return true;
    MR_LOG_WARN("PHYSICS: %s of '%s' must be zero or more, got %g; value refused", what, o.name().c_str(),
                value);
    return false;
}

}  // namespace

Rigidbody::Rigidbody() : Rigidbody(RigidbodyDef{}) {}

// Each bad value is replaced on its own: mass -2 with drag 0.5 gives mass 1 and keeps drag 0.5.
// Constraint bits outside FreezeAll are dropped.
Rigidbody::Rigidbody(const RigidbodyDef& def)
    : mass_(def.mass > 0.0f && std::isfinite(def.mass) ? def.mass : 1.0f),
      drag_(def.drag >= 0.0f && std::isfinite(def.drag) ? def.drag : 0.0f),
      angularDrag_(def.angularDrag >= 0.0f && std::isfinite(def.angularDrag) ? def.angularDrag : 0.05f),
      useGravity_(def.useGravity),
      isKinematic_(def.isKinematic),
      constraints_(def.constraints & FreezeAll) {
    // A replaced value differs from the one given, and NaN differs from everything, so this
    // catches every replacement.
    if (mass_ != def.mass || drag_ != def.drag || angularDrag_ != def.angularDrag)
        MR_LOG_WARN("PHYSICS: RigidbodyDef needs mass > 0 and drags >= 0; defaults used instead");
}

Rigidbody::~Rigidbody() {
    // physics_ is null when the body is not registered. The removal runs in the destructor body,
    // while handle_ and the other members still exist.
    if (physics_) physics_->world_->removeBody(*this);
}

void Rigidbody::onEnable() {
    Physics::of(engine()).world_->addBody(*this);
}

void Rigidbody::onDisable() {
    if (physics_) physics_->world_->removeBody(*this);
}

glm::vec3 Rigidbody::velocity() const {
    // The live value wins because the simulation changes it; velocity_ only holds what was last
    // stored.
    return handle_ && handle_->body ? toGlm(handle_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(glm::vec3 v) {
    if (!checkVector(v, "velocity", gameObject())) return;
    // Stored even when a Bullet body exists, so the value is there whether or not the body is in
    // the world.
    velocity_ = v;
    if (handle_ && handle_->body) {
        handle_->body->setLinearVelocity(toBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, which would then stay where it
        // is.
        if (!isKinematic_) handle_->body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return handle_ && handle_->body ? toGlm(handle_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 w) {
    if (!checkVector(w, "angular velocity", gameObject())) return;
    angularVelocity_ = w;
    if (handle_ && handle_->body) {
        handle_->body->setAngularVelocity(toBt(w));
        if (!isKinematic_) handle_->body->activate(true);
    }
}

void Rigidbody::setMass(float kg) {
    if (!(kg > 0.0f) || !std::isfinite(kg)) {
        MR_LOG_WARN("PHYSICS: mass of '%s' must be more than 0, got %g; keeping %g",
                    gameObject().name().c_str(), kg, mass_);
        return;
    }
    mass_ = kg;
    // A handle with a body implies that physics_ is set, so it is not checked again.
    if (handle_ && handle_->body) physics_->world_->applyMassProps(*handle_);
}

void Rigidbody::setDrag(float perSecond) {
    if (checkRate(perSecond, "drag", gameObject())) drag_ = perSecond;
}

void Rigidbody::setAngularDrag(float perSecond) {
    if (checkRate(perSecond, "angular drag", gameObject())) angularDrag_ = perSecond;
}

void Rigidbody::setUseGravity(bool on) {
    // Returning early keeps repeated calls with the same value from waking a resting body. A real
    // change must wake it, or a sleeping body would not start to fall.
    if (useGravity_ == on) return;
    useGravity_ = on;
    wakeUp();
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    // Changed before refreshBody, which gets only this object to read the new state from. The test
    // is on physics_, not on handle_, so a registered body without a handle is refreshed too.
    isKinematic_ = on;
    if (physics_) physics_->world_->refreshBody(*this);
}

void Rigidbody::setConstraints(uint32_t flags) {
    constraints_ = flags & FreezeAll;
    if (handle_ && handle_->body) physics_->world_->applyMassProps(*handle_);
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
    if (checkRate(radiansPerSecond, "max angular velocity", gameObject()))
        maxAngularVelocity_ = radiansPerSecond;
}

void Rigidbody::wakeUp() {
    if (handle_ && handle_->body && !isKinematic_) handle_->body->activate(true);
}

void Rigidbody::sleep() {
    if (!handle_ || !handle_->body || isKinematic_) return;
    btRigidBody& body = *handle_->body;
    // Both velocities are cleared first so the body does not carry on with old motion when it
    // wakes. forceActivationState sets the state unconditionally, where setActivationState can
    // ignore the request.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::isSleeping() const {
    return handle_ && handle_->body && !isKinematic_ &&
           handle_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    if (!checkVector(force, "force", gameObject()) || isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            // Both continuous modes become an acceleration: 10 N on 2 kg adds 5. Without a handle
            // and with a step of 0.02, that adds 0.1 to the stored velocity.
            const glm::vec3 a = mode == ForceMode::Force ? force / mass_ : force;
            if (handle_)
                handle_->forceAccel += a;
            else  // not in the world yet: one step's worth at the current step length
                velocity_ += a * Physics::of(engine()).world_->stepDt;
            break;
        }
        case ForceMode::Impulse:
            // Applied at once, with no step length: 10 newton-seconds on 2 kg adds 5 m/s. Going
            // through setVelocity also wakes the body and refuses a result that is not finite.
            setVelocity(velocity() + force / mass_);
            break;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + force);
            break;
    }
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (!checkVector(torque, "torque", gameObject()) || isKinematic_) return;
    // Bodies outside the world have no inertia yet; the usual unit cube stands in.
    auto perInertia = [&](glm::vec3 t) {
        // The world-space inverse inertia takes the current rotation into account, so the same
        // torque can turn a long body differently about each axis.
        if (handle_ && handle_->body) return toGlm(handle_->body->getInvInertiaTensorWorld() * toBt(t));
        // A unit cube has inertia mass / 6, so dividing by it gives 6 / mass: a torque of 1 on 2
        // kg gives 3.
        return t * 6.0f / mass_;
    };
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration: {
            const glm::vec3 a = mode == ForceMode::Force ? perInertia(torque) : torque;
            if (handle_)
                handle_->torqueAccel += a;
            else
                angularVelocity_ += a * Physics::of(engine()).world_->stepDt;
            break;
        }
        case ForceMode::Impulse:
            setAngularVelocity(angularVelocity() + perInertia(torque));
            break;
        case ForceMode::VelocityChange:
            setAngularVelocity(angularVelocity() + torque);
            break;
    }
}

glm::vec3 Rigidbody::position() const {
    if (!handle_ || !handle_->body) return transform().position();
    const btTransform& pose = handle_->body->getWorldTransform();
    // Bullet places a body at its centre of mass, so the offset is rotated with the body and taken
    // off. With offset (0, 1, 0) and origin (0, 3, 0), an unrotated body is at (0, 2, 0); turned
    // 90 degrees about z, it is at (1, 3, 0).
    const glm::vec3 com = handle_->comOffset;
    return toGlm(pose.getOrigin()) -
           (com == glm::vec3(0.0f) ? com : glm::vec3(toGlm(pose.getBasis() * toBt(com))));
}

glm::quat Rigidbody::rotation() const {
    if (!handle_ || !handle_->body) return transform().rotation();
    return toGlm(handle_->body->getWorldTransform().getRotation());
}

void Rigidbody::setPosition(glm::vec3 p) {
    if (!checkVector(p, "position", gameObject())) return;
    // The transform is written first because teleport is given only the handle, not the new pose.
    transform().setPosition(p);
    if (handle_ && handle_->body) physics_->world_->teleport(*handle_);
}

void Rigidbody::setRotation(glm::quat q) {
    if (!std::isfinite(q.w) || !checkVector({q.x, q.y, q.z}, "rotation", gameObject())) return;
    // Normalised because a rotation needs unit length; glm turns an all-zero quaternion into the
    // identity.
    transform().setRotation(glm::normalize(q));
    if (handle_ && handle_->body) physics_->world_->teleport(*handle_);
}

void Rigidbody::movePosition(glm::vec3 p) {
    // Only a kinematic body in the world can travel to a target; all others jump there.
    if (!isKinematic_ || !handle_) return setPosition(p);
    if (!checkVector(p, "position", gameObject())) return;
    // Only a request for the next step, so the transform is not touched here and a second call
    // before the step replaces the first. Position and rotation have separate flags, so either can
    // be moved alone.
    handle_->targetPosition = p;
    handle_->hasTargetPosition = true;
}

void Rigidbody::moveRotation(glm::quat q) {
    if (!isKinematic_ || !handle_) return setRotation(q);
    if (!std::isfinite(q.w) || !checkVector({q.x, q.y, q.z}, "rotation", gameObject())) return;
    handle_->targetRotation = glm::normalize(q);
    handle_->hasTargetRotation = true;
}

}  // namespace mr
