#pragma once
// Internal to the physics room: the Bullet world behind Physics, and what a Rigidbody or a Collider
// holds while it is in that world. Nothing outside platform/physics includes this header.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace mr {

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

namespace detail {

// The user index of a Bullet object tells what its user pointer is.
inline constexpr int kBodyObject = 1;      // BodyHandle*: the compound of a body's solid colliders
inline constexpr int kColliderObject = 2;  // ColliderHandle*: a static collider or a body's trigger

struct BodyHandle;

struct ColliderHandle {
    ColliderHandle(Collider& c, uint32_t id) : collider(c), id(id) {}
    Collider& collider;
    uint32_t id;                                // stable for the collider's life; orders pairs
    std::unique_ptr<btCollisionShape> shape;    // sized to the world scale
    std::unique_ptr<btCollisionObject> object;  // own Bullet object: static colliders and triggers
    BodyHandle* body = nullptr;                 // owner, nullptr for static colliders
    glm::vec3 localPosition{0.0f};              // pose in the body's frame (object origin)
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 builtScale{1.0f};
    int staticIndex = -1;  // slot in World::statics
};

struct BodyHandle {
    explicit BodyHandle(Rigidbody& rb) : rb(rb) {}
    Rigidbody& rb;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> emptyShape;  // stands in while the body has no solid collider
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderHandle*> solids;    // compound children, in order
    std::vector<ColliderHandle*> triggers;  // own objects that follow the body
    glm::vec3 comOffset{0.0f};              // centre of mass in the object's frame
    glm::vec3 unitInertia{1.0f};            // principal inertia for a mass of 1
    glm::vec3 builtScale{1.0f};
    uint64_t syncedVersion = 0;
    bool inWorld = false;
    bool shapeDirty = true;
    glm::vec3 forceAccel{0.0f};  // Force and Acceleration modes, applied over the next step
    glm::vec3 torqueAccel{0.0f};
    glm::vec3 preStepVelocity{0.0f};
    bool hasTargetPosition = false;  // movePosition / moveRotation of kinematic bodies
    bool hasTargetRotation = false;
    glm::vec3 targetPosition{0.0f};
    glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    int index = -1;  // slot in World::bodies
};

// A static collider as the per-step transform check sees it, packed so the check stays in cache.
struct StaticEntry {
    ColliderHandle* handle;
    const Transform* transform;
    uint64_t syncedVersion;  // transform version last pushed to Bullet
};

}  // namespace detail

// One live touching pair of colliders, ids in order (a < b).
struct PhysicsPair {
    uint32_t a = 0;
    uint32_t b = 0;
    bool trigger = false;
    Collider* ca = nullptr;
    Collider* cb = nullptr;
    bool announced = false;  // its enter went out; only then does an exit follow
    bool operator<(const PhysicsPair& o) const {
        if (a != o.a) return a < o.a;
        if (b != o.b) return b < o.b;
        return trigger < o.trigger;
    }
    bool sameAs(const PhysicsPair& o) const { return a == o.a && b == o.b && trigger == o.trigger; }
};

// A race touches a handful of pairs; Bullet's default pools (4,096 manifolds and algorithms, about
// 4.4 MB written through at start) were the largest part of a headless race's memory. Past these
// sizes Bullet allocates from the heap, so a busier world only allocates more.
inline btDefaultCollisionConstructionInfo collisionPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

struct Physics::World : btOverlapFilterCallback {
    explicit World(Physics& owner);
    ~World() override;

    Physics& owner;
    btDefaultCollisionConfiguration configuration{collisionPools()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    std::vector<Rigidbody*> pendingBodies;
    std::vector<Collider*> pendingColliders;
    std::vector<detail::BodyHandle*> bodies;
    std::vector<detail::StaticEntry> statics;
    std::unordered_map<uint32_t, Collider*> byId;  // registered colliders
    uint32_t nextId = 1;
    std::vector<PhysicsPair> live;  // sorted
    // Kept between steps so that collecting contacts allocates nothing in a steady race.
    struct Touch {
        PhysicsPair pair;
        ContactPoint contact;  // normal points from b towards a
    };
    std::vector<Touch> touchScratch;
    std::vector<PhysicsPair> liveScratch;
    // While a step's events go out, exits caused by colliders leaving wait for the batch to end,
    // so that nobody hears an exit before the enter of the same batch.
    struct QueuedExit {
        Ref<Collider> gone;
        Ref<Collider> other;
        Ref<Rigidbody> goneBody;  // empty when the collider had no body
    };
    bool delivering = false;
    std::vector<QueuedExit> queuedExits;
    uint32_t ignoreMatrix[kLayerCount] = {};
    float stepDt = 0.02f;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

    // Lifecycle, called from the components.
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);
    void addCollider(Collider& c);
    // quiet: no exit events (the collider is being freed outside the lifecycle).
    void removeCollider(Collider& c, bool quiet = false);
    void refreshCollider(Collider& c);  // shape, centre or trigger flag changed
    void refreshBody(Rigidbody& rb);    // kinematic flag or constraints changed

    // Brings pending components into the world and rebuilds changed bodies.
    void flush();
    // Pushes mass, inertia and constraints of the body to Bullet.
    void applyMassProps(detail::BodyHandle& b);
    // Pushes static colliders moved by code and bodies teleported by code to Bullet.
    void syncTransforms();
    // Puts the body where its transform says, at once (teleport).
    void teleport(detail::BodyHandle& b);
    void step(float dt);

    // The collider a contact or query names on a Bullet object (child index for compounds).
    static Collider* colliderOf(const btCollisionObject* o, int childIndex);
    static detail::BodyHandle* bodyOf(const btCollisionObject* o);
    static int layerOf(const btCollisionObject* o);
    // The body a collider belongs to: the nearest live Rigidbody on it or above it.
    static Rigidbody* findBody(const Collider& c);

private:
    void attach(Collider& c);
    void detachQuiet(Collider& c);
    void wakeTouching(const btCollisionObject& o);
    void rebuild(detail::BodyHandle& b);
    void placeTriggers(detail::BodyHandle& b);
    void integrate(float dt);  // gravity, forces, drag and kinematic targets, ahead of the step
    void writeBack();
    void collectEvents();
    void sendExit(const QueuedExit& e);
    bool dirty = false;
};

}  // namespace mr
