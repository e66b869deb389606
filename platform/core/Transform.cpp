/*
 * Keeps a local position, rotation and scale as the source of truth and derives world values from
 * them on demand. Setters store local values, converting from world space through the parent first
 * where needed, and then mark the whole subtree dirty. The next world read rebuilds the matrix and
 * world rotation, parents first, and leaves them cached until another change. The inverse matrix
 * has its own stale flag and is computed only when something asks for it.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/FloatBits.h"
#include "platform/core/GameObject.h"

namespace mr {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// A clean transform has clean ancestors, because rebuilding a child rebuilds its parent first. A
// dirty one therefore has dirty descendants, and the walk below it serves only their versions.
void Transform::markDirty() {
    ++version_;
    if (dirty_) {
        // Descendants are dirty already, but their versions still have to move.
        for (auto& child : owner_.children()) child->transform().markDirty();
        return;
    }
    dirty_ = true;
    for (auto& child : owner_.children()) child->transform().markDirty();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markDirty();
}

namespace {
// The turn about one axis, without its sine and cosine when the angle is exactly +0 (most Euler
// angles set in code turn about one axis only); the stored turn is the same call's own answer.
glm::quat axisTurn(float radians, const glm::vec3& axis, const glm::quat& noTurn) {
    return floatBits(radians) == 0 ? noTurn : glm::angleAxis(radians, axis);
}
}  // namespace

glm::quat Transform::fromEuler(const glm::vec3& d) {
    static const glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);
    static const glm::quat kNoX = glm::angleAxis(0.0f, kX), kNoY = glm::angleAxis(0.0f, kY),
                           kNoZ = glm::angleAxis(0.0f, kZ);
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = axisTurn(r.x, kX, kNoX);
    const glm::quat qy = axisTurn(r.y, kY, kNoY);
    const glm::quat qz = axisTurn(r.z, kZ, kNoZ);
    // Quaternion products act right to left on a vector, so Z turns first and Y last. toEuler
    // relies on this exact order.
    return qy * qx * qz;
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
    // Inverse of Y*X*Z; angles come back in [0, 360) like the usual engine.
    const glm::mat3 m = glm::mat3_cast(q);
    // Matrices are indexed column first. For Y*X*Z the third column is (cos x sin y, -sin x, cos x
    // cos y), which yields x here and y below.
    float sx = -m[2][1];
    // Rounding can push the value slightly past 1, where asin returns NaN.
    sx = glm::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Within about 0.8 degrees of straight up or down, cos x is nearly zero and both atan2 calls
    // would work on noise. Y and Z then turn about the same line, so z is set to 0 and y carries
    // the whole turn.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        deg[i] = std::fmod(deg[i], 360.0f);
        // asin and atan2 give signed angles: -10 becomes 350. The next line keeps rounding noise
        // from reading as a full turn: -0.0001 would wrap to 359.9999 and comes back as 0.
        if (deg[i] < 0) deg[i] += 360.0f;
        if (deg[i] >= 359.9995f) deg[i] = 0.0f;
    }
    return deg;
}

glm::vec3 Transform::localEulerAngles() const {
    return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
    setLocalRotation(fromEuler(degrees));
}

// Recurses up through dirty ancestors and stops at the first clean one. The returned reference is
// to the cache, so its contents change when a later call rebuilds it.
const glm::mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        if (Transform* p = parent()) {
            world_ = p->localToWorldMatrix() * local;
            // The rotation is composed separately rather than read back from the matrix, whose
            // axes also carry scale and, under a rotated and unevenly scaled parent, shear.
            worldRotation_ = p->rotation() * localRotation_;
        } else {
            world_ = local;
            worldRotation_ = localRotation_;
        }
        dirty_ = false;
        inverseStale_ = true;
    }
    return world_;
}

const glm::mat4& Transform::worldInverse() const {
    // This call has to come before the test: it is what sets inverseStale_ when the matrix was
    // rebuilt.
    const glm::mat4& world = localToWorldMatrix();
    if (inverseStale_) {
        worldInverse_ = glm::inverse(world);
        inverseStale_ = false;
    }
    return worldInverse_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return worldInverse();
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
    // Called for its side effect of bringing worldRotation_ up to date.
    localToWorldMatrix();
    return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const {
    return toEuler(rotation());
}

// Multiplies scales axis by axis and ignores rotations between the levels: (1, 2, 1) under (2, 2,
// 2) gives (2, 4, 2). It matches the world matrix exactly only when no rotated child sits under an
// uneven scale.
glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent(); p; p = p->parent()) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const glm::vec3& p) {
    if (Transform* parentT = parent())
        localPosition_ = glm::vec3(parentT->worldInverse() * glm::vec4(p, 1.0f));
    else
        localPosition_ = p;
    markDirty();
}

void Transform::setRotation(const glm::quat& q) {
    if (Transform* parentT = parent())
        localRotation_ = glm::normalize(glm::inverse(parentT->rotation()) * q);
    else
        localRotation_ = glm::normalize(q);
    markDirty();
}

void Transform::setEulerAngles(const glm::vec3& degrees) {
    setRotation(fromEuler(degrees));
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // As setPosition then setRotation, walking the subtree once: physics moves every body so, every step.
    if (Transform* parentT = parent()) {
        localPosition_ = glm::vec3(parentT->worldInverse() * glm::vec4(p, 1.0f));
        localRotation_ = glm::normalize(glm::inverse(parentT->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    markDirty();
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
// Applies rotation only, so the length of d survives; transformPoint also applies scale and
// position.
glm::vec3 Transform::transformDirection(const glm::vec3& d) const {
    return rotation() * d;
}
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is turned but not scaled: (0, 0, 2) moves two world units along forward even
    // on an object scaled by 5.
    setPosition(position() + (worldSpace ? delta : transformDirection(delta)));
}

void Transform::rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat q = fromEuler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // A target at the object's own position gives no direction, so the rotation stays as it was.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    // An up vector almost parallel to the view direction cannot fix the roll, so looking straight
    // up or down uses world Z instead.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAt looks down -Z; our forward is +Z.
    setRotation(glm::quatLookAtLH(dir, up));
}

}  // namespace mr
