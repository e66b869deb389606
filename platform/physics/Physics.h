#pragma once
// The physics world of one engine: steps once per fixed step, keeps bodies and transforms in sync,
// delivers trigger and collision events, and answers ray, sphere and overlap queries.
//
// Each fixed step (after the components' fixedUpdate): new and changed components enter the world;
// moved static colliders and teleported bodies are pushed to it; gravity, forces and drag
// (v *= max(0, 1 - drag * dt)) are applied; the world steps once by dt; body poses are written to
// their transforms; then trigger exits, trigger and collision enters, and trigger stays go out.
// Queries see the world as the last step left it, plus colliders and bodies added and bodies
// teleported through Rigidbody since; static colliders moved by code count from the next step or
// after syncTransforms().
// Box edges are rounded by a margin of up to 4 cm. Friction and bounciness of two colliders combine
// as their geometric mean.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"

namespace mr {

class Collider;
class Rigidbody;
class GameObject;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;  // along the direction, from the origin (sphere casts: of the centre)
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject() const;
    const std::string& tag() const;  // "" when nothing was hit
};

class Physics : public EngineSystem {
public:
    explicit Physics(Engine& engine);
    ~Physics() override;

    // The engine's physics world, created and registered on first use.
    static Physics& of(Engine& engine);

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 g);

    // Nearest hit along a ray. direction need not be normalised; a zero direction finds nothing.
    // mask selects the layers of colliders that may be hit; hitTriggers=false skips triggers.
    bool raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance = INFINITY,
                 LayerMask mask = kAllLayers, bool hitTriggers = true);
    // A sphere swept along a ray; colliders the sphere overlaps at the start are not reported.
    bool sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                    float maxDistance = INFINITY, LayerMask mask = kAllLayers, bool hitTriggers = true);
    // Colliders touching or inside the sphere, each once.
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius, LayerMask mask = kAllLayers,
                                         bool hitTriggers = true);

    // The layer collision matrix: pairs of layers that pass through each other (triggers too).
    // A body's solid colliders count on the layer of the body's object; it applies to new contacts.
    void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool getIgnoreLayerCollision(int layerA, int layerB) const;

    // Pushes transforms changed by code to the world now, for queries before the next step.
    void syncTransforms();
    // Steps the world by dt now (the engine does this after every fixed step; tests may call it).
    void simulate(float dt);

    void beforeFixedStep() override;
    void afterFixedStep() override;

    // Counts for diagnostics and tests.
    size_t bodyCount() const;
    size_t colliderCount() const;

    struct World;  // internal

private:
    friend class Rigidbody;
    friend class Collider;

    Engine& engine_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<World> world_;
};

}  // namespace mr
