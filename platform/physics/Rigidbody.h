#pragma once
// A physics body on a scene object: the object's transform follows it after every physics step.
// Colliders on the object and its children (down to the next body) make up its shape.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"

namespace mr {

class Physics;

namespace detail {
struct BodyHandle;
}

enum RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

enum class ForceMode {
    Force,           // newtons, applied over the step (scaled by dt / mass)
    Impulse,         // newton-seconds, applied at once (scaled by 1 / mass)
    VelocityChange,  // metres per second, mass ignored
    Acceleration,    // metres per second squared, mass ignored, applied over the step
};

struct RigidbodyDef {
    float mass = 1.0f;          // kilograms, > 0
    float drag = 0.0f;          // per second: v *= max(0, 1 - drag * dt) each step
    float angularDrag = 0.05f;  // per second, same rule on the angular velocity
    bool useGravity = true;
    bool isKinematic = false;     // moved by code only; pushes dynamic bodies, is not pushed
    uint32_t constraints = None;  // RigidbodyConstraints flags
};

class Rigidbody : public Component {
public:
    Rigidbody();
    explicit Rigidbody(const RigidbodyDef& def);
    ~Rigidbody() override;

    // Metres per second, world space. NaN or infinite values are refused with a log line.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    // Radians per second, world space.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 w);
    float speed() const { return glm::length(velocity()); }

    float mass() const { return mass_; }
    void setMass(float kg);  // values <= 0 are refused
    float drag() const { return drag_; }
    void setDrag(float perSecond);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float perSecond);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);
    uint32_t constraints() const { return constraints_; }
    void setConstraints(uint32_t flags);
    // Radians per second; the angular velocity is clamped to it every step (default 7).
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond);

    void wakeUp();
    void sleep();
    bool isSleeping() const;

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // World pose of the body. setPosition / setRotation teleport; movePosition / moveRotation move
    // a kinematic body through space during the next step (dynamic bodies are teleported).
    glm::vec3 position() const;
    void setPosition(glm::vec3 p);
    void movePosition(glm::vec3 p);
    glm::quat rotation() const;
    void setRotation(glm::quat q);
    void moveRotation(glm::quat q);

    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    uint32_t constraints_ = None;
    float maxAngularVelocity_ = 7.0f;
    // Kept while the body is out of the world (object inactive) and restored on return.
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    Physics* physics_ = nullptr;                  // set while registered with the world
    std::unique_ptr<detail::BodyHandle> handle_;  // set while the body is in the world
};

}  // namespace mr
