// Ray casts, sphere casts and sphere overlaps against the Bullet world.

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/internal/BulletWorld.h"
#include "platform/physics/internal/ClosestQueries.h"

namespace mr {

using detail::BodyHandle;
using detail::ColliderHandle;

namespace {

// "Infinite" queries end here; Bullet's casts need a finite end point.
constexpr float kFarAway = 10000.0f;
// A sphere cast hit closer than this to the start is an overlap at the start, not a hit.
constexpr float kStartDistance = 1e-4f;

bool finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One rule used twice per query: first on a whole Bullet object to skip it cheaply, then on the
// exact collider that was hit. Both tests are needed, because passing the first only means that
// some part of the object may be hit.
struct QueryFilter {
    LayerMask mask;
    bool hitTriggers;

    // A null collider is refused here, so callers can pass the result of colliderOf unchecked.
    bool accepts(const Collider* c) const {
        return c && (hitTriggers || !c->isTrigger()) && (mask & layerBit(c->gameObject().layer()));
    }
    bool accepts(const btCollisionObject* o) const {
        // The user index tells which type the user pointer has, so it must be read before the
        // cast. Any object without the collider mark is taken as a body.
        if (o->getUserIndex() == detail::kColliderObject)
            return accepts(&static_cast<const ColliderHandle*>(o->getUserPointer())->collider);
        const auto* b = static_cast<const BodyHandle*>(o->getUserPointer());
        // One acceptable solid is enough to let the body through. A body with solids on layers 0
        // and 9 passes a mask for layer 9 only, and a hit on its layer 0 part is then dropped in
        // addSingleResult.
        return std::any_of(b->solids.begin(), b->solids.end(),
                           [&](const ColliderHandle* h) { return accepts(&h->collider); });
    }
};

// The triangle index carries the number of the child shape that was hit; -1 stands for an object
// hit without part information. colliderOf turns it into the collider.
int childOf(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    explicit RayCallback(QueryFilter f) : filter(f) {}
    QueryFilter filter;
    Collider* collider = nullptr;
    btVector3 normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = Physics::World::colliderOf(r.m_collisionObject, childOf(r.m_localShapeInfo));
        // A refused hit must leave the fraction alone, or it would hide what lies behind it. With
        // triggers off, a trigger at 0.2 keeps the limit at 1, so a wall at 0.5 is still found.
        // After that, a hit at 0.7 is dropped as farther away.
        if (!filter.accepts(c) || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        // Only the rotation is applied to a local normal; a direction must not pick up the
        // object's position.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// Bullet reports a collider the sphere already overlaps at the start at fraction 0, or not at
// all; skipping those hits gives the usual engine's rule without a separate overlap test.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(QueryFilter f, float startFraction) : filter(f), startFraction(startFraction) {}
    QueryFilter filter;
    float startFraction;
    Collider* collider = nullptr;
    btVector3 point, normal;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Start overlaps are dropped before the fraction is stored; otherwise a collider around
        // the start would end the search and hide the real hit further on.
        if (r.m_hitFraction <= startFraction || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        Collider* c = Physics::World::colliderOf(r.m_hitCollisionObject, childOf(r.m_localShapeInfo));
        if (!filter.accepts(c)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        point = r.m_hitPointLocal;  // Bullet gives the world point here
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    OverlapCallback(QueryFilter f, const btCollisionObject* probe) : filter(f), probe(probe) {}
    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<Collider*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.accepts(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the surfaces. Zero is touching and negative is
        // overlap, and both count.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can be on either side of the pair, so the other object and its child index
        // must be taken from the same side.
        const bool probeFirst = w0->getCollisionObject() == probe;
        Collider* c = Physics::World::colliderOf(
            probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(), probeFirst ? index1 : index0);
        // One collider can give several contact points, so the list is searched before adding.
        if (filter.accepts(c) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

// Checks a cast's input; on success gives the unit direction and a finite length.
bool checkCast(const char* what, glm::vec3 origin, glm::vec3 direction, float maxDistance, glm::vec3& unit,
               float& length) {
    // An infinite maxDistance is allowed and shortened below, but NaN is refused because it would
    // slip through the comparisons.
    if (!finite(origin) || !finite(direction) || std::isnan(maxDistance)) {
        MR_LOG_WARN("PHYSICS: %s needs a finite origin, direction and distance; no hit", what);
        return false;
    }
    const float n = glm::length(direction);
    // Guards the division below. unit and length are written only on success, so callers must not
    // read them after false.
    if (n < 1e-8f) {
        MR_LOG_WARN("PHYSICS: %s with a zero direction; give it a direction to look along", what);
        return false;
    }
    // A zero or negative distance is an ordinary miss, so it is not logged.
    if (!(maxDistance > 0.0f)) return false;
    unit = direction / n;
    // The default INFINITY becomes 10000, while a maxDistance of 5 stays 5. The callers turn
    // Bullet's fractions back into distances with this length, not with maxDistance.
    length = std::min(maxDistance, kFarAway);
    return true;
}

std::vector<Collider*> overlapping(btCollisionWorld& world, glm::vec3 center, float radius,
                                   QueryFilter filter) {
    // The shape and probe live on the stack and are never added to the world; contactTest only
    // compares them with what is there.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCallback cb(filter, &probe);
    world.contactTest(&probe, cb);
    // found is a member of cb, so without the move it would be copied.
    return std::move(cb.found);
}

}  // namespace

bool Physics::raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask, bool hitTriggers) {
    // Cleared before any check, so a false return always leaves an empty hit and not an older
    // result.
    hit = {};
    glm::vec3 unit;
    float length;
    if (!checkCast("raycast", origin, direction, maxDistance, unit, length)) return false;
    // Comes after the input check, so a refused cast does no work on the world, and before the
    // cast, so that pending changes are seen.
    world_->flush();
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * length);
    RayCallback cb({mask, hitTriggers});
    // GJK casting hits curved shapes (capsules, spheres) to the millimetre; the default is coarser.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    detail::closestRayTest(world_->broadphase, from, to, cb);
    if (!cb.collider) return false;
    // The fraction runs from 0 at the origin to 1 at the end point: with a length of 5, a fraction
    // of 0.25 is a distance of 1.25.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(toGlm(cb.normal));
    hit.collider = cb.collider;
    hit.rigidbody = cb.collider->attachedRigidbody();
    return true;
}

bool Physics::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction, RaycastHit& hit,
                         float maxDistance, LayerMask mask, bool hitTriggers) {
    hit = {};
    // Written as a negated comparison so that NaN is refused along with zero and negative radii.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        MR_LOG_WARN("PHYSICS: sphereCast radius must be more than 0, got %g; no hit", radius);
        return false;
    }
    glm::vec3 unit;
    float length;
    if (!checkCast("sphereCast", origin, direction, maxDistance, unit, length)) return false;
    world_->flush();
    btSphereShape sphere(radius);
    // Turns the start distance into a fraction of this cast: 0.0001 over a length of 2 is 0.00005.
    // length is above zero after checkCast. A cast of 0.0001 or shorter gives a threshold of at
    // least 1 and so finds nothing.
    SweepCallback cb({mask, hitTriggers}, kStartDistance / length);
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + unit * length));
    detail::closestSweepTest(world_->broadphase, sphere, from, to, cb);
    if (!cb.collider) return false;
    hit.distance = cb.m_closestHitFraction * length;
    // The contact point lies on the collider's surface, while distance is how far the centre
    // travelled, so the point cannot be worked out from the distance as in raycast.
    hit.point = toGlm(cb.point);
    hit.normal = glm::normalize(toGlm(cb.normal));
    hit.collider = cb.collider;
    hit.rigidbody = cb.collider->attachedRigidbody();
    return true;
}

std::vector<Collider*> Physics::overlapSphere(glm::vec3 center, float radius, LayerMask mask,
                                              bool hitTriggers) {
    // Bad input gives an empty list, the same as a sphere that touches nothing; only the log tells
    // them apart.
    if (!finite(center) || !(radius > 0.0f) || !std::isfinite(radius)) {
        MR_LOG_WARN("PHYSICS: overlapSphere needs a finite centre and a radius more than 0; nothing found");
        return {};
    }
    world_->flush();
    return overlapping(world_->world, center, radius, {mask, hitTriggers});
}

}  // namespace mr
