#pragma once
// What every shape component shares: its body, speed, probe mask and last probe results, the
// finish rule, the cash pickup and the two terrain probes offset in world axes from the shape.

#include <glm/glm.hpp>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "race/Probe.h"

namespace mr {

class Rigidbody;
class Collider;

class RacerShape : public Component {
public:
    Rigidbody* rb = nullptr;
    float speed = 6.0f;
    LayerMask IgnoreMe = 0;
    glm::vec3 position{0.0f};
    ProbeHit hitDown, hitForward;
    bool isCounted = false;

    // True on the player's racer (the root is not tagged "AI").
    bool isPlayerShape() const;

protected:
    Rigidbody* body();
    LayerMask probeMask() const { return ~IgnoreMe; }
    ProbeHit probeDown(glm::vec3 offset, float radius, float maxDistance);
    ProbeHit probeForward(glm::vec3 offset, float maxDistance);
    ProbeHit probeForwardSphere(glm::vec3 offset, float radius, float maxDistance);
    // Sets the body's velocity (the shape's own axes are already folded into v).
    void setVelocity(glm::vec3 v);
    glm::vec3 velocity() const;
    // Moves shape and body together.
    void teleport(glm::vec3 worldPosition);

    // The finish rule: true when other is the finish line (counted or not).
    bool applyFinish(Collider& other);
    // The cash pickup with a reused effect; false when other is not cash.
    bool applyCashPickup(Collider& other, GameObject* cashParticleEffect, const std::string& hitCashSound);
};

// Scales the HUD cash counter up and back and reveals the new gold value on its label.
void bumpCashCounter(Engine& engine);

}  // namespace mr
