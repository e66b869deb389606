/*
 * Holds collider settings, checks them and passes changes on to the physics world. Constructors
 * replace bad values with defaults, while setters refuse them and keep the old value. Enabling
 * adds the collider to the world, disabling or destroying removes it, and an accepted setter asks
 * for a refresh if physics_ is set. Bounds and the attached body are read through handle_, which
 * can be null while the collider is not yet in the simulation.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/internal/BulletWorld.h"

namespace mr {

namespace {

bool positive(float v) {
    // NaN fails the comparison and infinity fails isfinite, so neither reaches a shape.
    return v > 0.0f && std::isfinite(v);
}

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Returns true when the value was refused, so a setter can leave at once with its field untouched.
bool refuseUnlessPositive(const Collider& c, float v, const char* what) {
    if (positive(v)) return false;
    MR_LOG_WARN("PHYSICS: %s of '%s' must be more than 0, got %g; value refused", what,
                c.gameObject().name().c_str(), v);
    return true;
}

// Def values that fail the check are replaced by the default, with one line saying so.
float checkedDef(float value, float fallback, const char* what) {
    if (positive(value)) return value;
    MR_LOG_WARN("PHYSICS: collider %s must be more than 0, got %g; using %g", what, value, fallback);
    return fallback;
}

}  // namespace

bool Bounds::contains(glm::vec3 p) const {
    const glm::vec3 d = glm::abs(p - center);
    // Extents are half sizes, and a point exactly on a face counts as inside.
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

Collider::Collider(ColliderShape shape) : shape_(shape) {}

// Serves the constructors: it writes the fields directly, with no refresh, and swaps bad values
// for defaults without a log line. A NaN bounciness fails both comparisons and becomes 0.
void Collider::setCommon(glm::vec3 center, bool isTrigger, float friction, float bounciness) {
    center_ = finite(center) ? center : glm::vec3(0.0f);
    isTrigger_ = isTrigger;
    friction_ = friction >= 0.0f && std::isfinite(friction) ? friction : 0.6f;
    bounciness_ = bounciness >= 0.0f && bounciness <= 1.0f ? bounciness : 0.0f;
}

Collider::~Collider() {
    if (physics_) physics_->world_->removeCollider(*this, true);
}

void Collider::onEnable() {
    Physics::of(engine()).world_->addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->world_->removeCollider(*this);
}

// Setters store the new value before calling this, so the refresh sees it. With physics_ null the
// value simply waits in its field.
void Collider::shapeChanged() {
    if (physics_) physics_->world_->refreshCollider(*this);
}

void Collider::setIsTrigger(bool on) {
    // Setting the same value again skips the refresh.
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    shapeChanged();
}

void Collider::setCenter(glm::vec3 c) {
    if (!finite(c)) {
        MR_LOG_WARN("PHYSICS: collider centre of '%s' must be finite; value refused",
                    gameObject().name().c_str());
        return;
    }
    center_ = c;
    shapeChanged();
}

void Collider::setFriction(float f) {
    if (!(f >= 0.0f) || !std::isfinite(f)) {
        MR_LOG_WARN("PHYSICS: friction of '%s' must be zero or more, got %g; value refused",
                    gameObject().name().c_str(), f);
        return;
    }
    friction_ = f;
    shapeChanged();
}

void Collider::setBounciness(float b) {
    // Written as a negated range test so that NaN is refused; b < 0 || b > 1 would let it through.
    if (!(b >= 0.0f && b <= 1.0f)) {
        MR_LOG_WARN("PHYSICS: bounciness of '%s' must be 0..1, got %g; value refused",
                    gameObject().name().c_str(), b);
        return;
    }
    bounciness_ = b;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // A handle without a body means no Rigidbody is attached. Without a handle, the body is looked
    // up directly, and only for an active, enabled collider.
    if (handle_) return handle_->body ? &handle_->body->rb : nullptr;
    return isActiveAndEnabled() ? Physics::World::findBody(*this) : nullptr;
}

Bounds Collider::bounds() const {
    if (!handle_ && physics_) physics_->world_->flush();  // added this frame: bring it in now
    // Tested again because the flush may have created the handle. If there is still none, the
    // result is a default Bounds.
    if (!handle_) return {};
    btVector3 lo, hi;
    const detail::ColliderHandle& h = *handle_;
    // A collider with its own Bullet object takes that object's transform; otherwise its shape
    // rides on the body.
    if (h.object) {
        h.shape->getAabb(h.object->getWorldTransform(), lo, hi);
    } else {
        const detail::BodyHandle& b = *h.body;
        // Bullet places a body's origin at its centre of mass, so the offset is taken off first:
        // local position (0, 1, 0) with comOffset (0, 0.25, 0) lies at (0, 0.75, 0) in the body's
        // frame.
        const btTransform local(toBt(h.localRotation), toBt(h.localPosition - b.comOffset));
        h.shape->getAabb(b.body->getWorldTransform() * local, lo, hi);
    }
    // Corners become centre and half size: -1 and 3 on an axis give centre 1 and extent 2.
    return {toGlm((lo + hi) * 0.5f), toGlm((hi - lo) * 0.5f)};
}

BoxCollider::BoxCollider(const BoxColliderDef& def) : Collider(ColliderShape::Box) {
    // Axes are checked one by one, so (2, -1, 3) becomes (2, 1, 3).
    size_ = {checkedDef(def.size.x, 1.0f, "size x"), checkedDef(def.size.y, 1.0f, "size y"),
             checkedDef(def.size.z, 1.0f, "size z")};
    setCommon(def.center, def.isTrigger, def.friction, def.bounciness);
}

void BoxCollider::setSize(glm::vec3 s) {
    // Unlike in the constructor, one bad axis refuses the whole vector, so the size is never
    // partly updated.
    if (!positive(s.x) || !positive(s.y) || !positive(s.z)) {
        MR_LOG_WARN(
            "PHYSICS: box size of '%s' must be more than 0 on every axis, got (%g, %g, %g); value refused",
            gameObject().name().c_str(), s.x, s.y, s.z);
        return;
    }
    size_ = s;
    shapeChanged();
}

SphereCollider::SphereCollider(const SphereColliderDef& def) : Collider(ColliderShape::Sphere) {
    radius_ = checkedDef(def.radius, 0.5f, "radius");
    setCommon(def.center, def.isTrigger, def.friction, def.bounciness);
}

void SphereCollider::setRadius(float r) {
    if (refuseUnlessPositive(*this, r, "sphere radius")) return;
    radius_ = r;
    shapeChanged();
}

CapsuleCollider::CapsuleCollider(const CapsuleColliderDef& def) : Collider(ColliderShape::Capsule) {
    radius_ = checkedDef(def.radius, 0.5f, "radius");
    height_ = checkedDef(def.height, 2.0f, "height");
    direction_ = def.direction >= 0 && def.direction <= 2 ? def.direction : 1;
    // A difference after the check means the fallback was taken: 5 turns into 1 and is logged.
    if (direction_ != def.direction) MR_LOG_WARN("PHYSICS: capsule direction must be 0, 1 or 2; using 1 (Y)");
    setCommon(def.center, def.isTrigger, def.friction, def.bounciness);
}

void CapsuleCollider::setRadius(float r) {
    if (refuseUnlessPositive(*this, r, "capsule radius")) return;
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (refuseUnlessPositive(*this, h, "capsule height")) return;
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // A bad axis keeps the current direction here instead of falling back to Y.
    if (axis < 0 || axis > 2) {
        MR_LOG_WARN("PHYSICS: capsule direction of '%s' must be 0, 1 or 2, got %d; value refused",
                    gameObject().name().c_str(), axis);
        return;
    }
    direction_ = axis;
    shapeChanged();
}

}  // namespace mr
