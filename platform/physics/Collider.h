#pragma once
// Collision shapes. A collider on an object with a Rigidbody, or below one in the hierarchy,
// belongs to that body; one without a body is static. Sizes follow the object's world scale.
// A trigger reports overlaps (onTriggerEnter/Stay/Exit) instead of pushing back; like the usual
// engine, an overlap is reported only when one of the two colliders has a Rigidbody.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace mr {

class Rigidbody;
class Physics;

namespace detail {
struct ColliderHandle;
}

// An axis-aligned world box.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  // half the size
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool contains(glm::vec3 p) const;
};

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);  // may change at any time; overlaps restart from the next step
    // Local offset of the shape from the object's origin.
    glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 c);
    float friction() const { return friction_; }
    void setFriction(float f);  // 0..1 (and above), default 0.6
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);  // 0..1, default 0
    // The body this collider belongs to, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World axis-aligned bounds of the shape (empty while the collider is inactive).
    Bounds bounds() const;
    ColliderShape shape() const { return shape_; }

    void onEnable() override;
    void onDisable() override;

protected:
    explicit Collider(ColliderShape shape);
    // Called by the shapes when a size changes.
    void shapeChanged();
    void setCommon(glm::vec3 center, bool isTrigger, float friction, float bounciness);

    ColliderShape shape_;
    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;

private:
    friend class Physics;
    uint32_t id_ = 0;                                 // given by the world on first registration
    Physics* physics_ = nullptr;                      // set while registered with the world
    std::unique_ptr<detail::ColliderHandle> handle_;  // set while the collider is in the world
};

struct BoxColliderDef {
    glm::vec3 size{1.0f};  // metres, local (scaled by the object's world scale), each > 0
    glm::vec3 center{0.0f};
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : BoxCollider(BoxColliderDef{}) {}
    explicit BoxCollider(const BoxColliderDef& def);
    glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 s);  // sizes <= 0 are refused

private:
    glm::vec3 size_{1.0f};
};

struct SphereColliderDef {
    float radius = 0.5f;  // metres, scaled by the largest axis of the world scale, > 0
    glm::vec3 center{0.0f};
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;
};

class SphereCollider : public Collider {
public:
    SphereCollider() : SphereCollider(SphereColliderDef{}) {}
    explicit SphereCollider(const SphereColliderDef& def);
    float radius() const { return radius_; }
    void setRadius(float r);

private:
    float radius_ = 0.5f;
};

struct CapsuleColliderDef {
    float radius = 0.5f;
    float height = 2.0f;  // end to end, caps included; never less than twice the radius
    int direction = 1;    // axis of the capsule: 0 = X, 1 = Y, 2 = Z
    glm::vec3 center{0.0f};
    bool isTrigger = false;
    float friction = 0.6f;
    float bounciness = 0.0f;
};

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : CapsuleCollider(CapsuleColliderDef{}) {}
    explicit CapsuleCollider(const CapsuleColliderDef& def);
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    int direction() const { return direction_; }
    void setDirection(int axis);

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace mr
