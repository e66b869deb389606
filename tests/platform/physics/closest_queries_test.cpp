// The closest-hit walks against Bullet's own rayTest and convexSweepTest on one Bullet world: every
// answer must be the same bit for bit (object, fraction, normal, point). The world has what a
// shortcut could get wrong: stacked twin boxes that tie exactly (the first one Bullet visits must
// win), turned and tilted boxes whose world box is loose, triggers the query skips, a compound,
// a row of walls a long sweep passes through, and objects in both of the broadphase's trees.

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/internal/ClosestQueries.h"

namespace mr::test {
namespace {

bool sameBits(btScalar a, btScalar b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool sameBits(const btVector3& a, const btVector3& b) {
    return sameBits(a.x(), b.x()) && sameBits(a.y(), b.y()) && sameBits(a.z(), b.z());
}

// Keeps the closest hit; an equal one replaces it, as the game's callbacks do. Triggers (no contact
// response) count only when asked for.
struct RayRecord : btCollisionWorld::RayResultCallback {
    explicit RayRecord(bool triggers) : triggers(triggers) {}
    bool triggers;
    const btCollisionObject* object = nullptr;
    btVector3 normal{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return triggers || o->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        object = r.m_collisionObject;
        normal = r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// The same for sweeps, skipping what the sphere overlaps at the start.
struct SweepRecord : btCollisionWorld::ConvexResultCallback {
    SweepRecord(bool triggers, btScalar startFraction) : triggers(triggers), startFraction(startFraction) {}
    bool triggers;
    btScalar startFraction;
    const btCollisionObject* object = nullptr;
    btVector3 normal{0, 0, 0}, point{0, 0, 0};
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return triggers || o->hasContactResponse();
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        if (r.m_hitFraction <= startFraction || r.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        object = r.m_hitCollisionObject;
        normal = r.m_hitNormalLocal;
        point = r.m_hitPointLocal;
        return r.m_hitFraction;
    }
};

class ClosestQueries : public ::testing::Test {
protected:
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<const btCollisionObject*> twins;  // the stacked twin boxes

    btCollisionObject& add(std::unique_ptr<btCollisionShape> shape, const btTransform& pose,
                           bool trigger = false) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(pose);
        if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        o->forceActivationState(ISLAND_SLEEPING);  // statics keep their boxes, as in the game's world
        world.addCollisionObject(o.get());
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(o));
        return *objects.back();
    }
    btCollisionObject& box(btVector3 half, btVector3 at, btQuaternion turn = btQuaternion::getIdentity(),
                           bool trigger = false) {
        return add(std::make_unique<btBoxShape>(half), btTransform(turn, at), trigger);
    }

    void SetUp() override {
        // Ground tiles with shared edges, and twin tiles stacked exactly on each other.
        for (int x = -4; x < 4; ++x)
            for (int z = -4; z < 8; ++z) box({0.5f, 0.5f, 0.5f}, btVector3(x + 0.5f, -0.5f, z + 0.5f));
        for (int i = 0; i < 3; ++i) twins.push_back(&box({1, 0.25f, 1}, btVector3(6, 0.25f, 2)));
        // Turned and tilted boxes, whose world boxes are loose.
        box({1, 0.3f, 0.2f}, btVector3(-6, 0.5f, 1), btQuaternion(btVector3(0, 1, 0), 0.7f));
        box({0.8f, 0.8f, 0.8f}, btVector3(-6, 1, 5), btQuaternion(btVector3(1, 0, 1).normalized(), 0.5f));
        box({2, 0.1f, 1}, btVector3(0, 1.5f, 10), btQuaternion(btVector3(1, 0, 0), 0.3f));
        // Triggers over the ground, one inside a solid box.
        box({0.5f, 0.5f, 0.5f}, btVector3(1, 1, 1), btQuaternion::getIdentity(), true);
        box({0.5f, 2, 0.5f}, btVector3(-2, 1, 3), btQuaternion::getIdentity(), true);
        box({0.3f, 0.3f, 0.3f}, btVector3(6, 0.25f, 2), btQuaternion::getIdentity(), true);
        // A row of thin walls along +Z for long sweeps, and a row of equal posts along +X.
        for (int i = 0; i < 10; ++i) box({3, 2, 0.05f}, btVector3(0, 2, 14 + 4.0f * i));
        for (int i = 0; i < 6; ++i) box({0.2f, 1, 0.2f}, btVector3(-3 + 1.2f * i, 1, -6));
        // A compound of two boxes and a ball.
        auto compound = std::make_unique<btCompoundShape>();
        for (int i = 0; i < 2; ++i) {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.4f, 0.4f, 0.4f)));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.8f * i, 0)),
                                    shapes.back().get());
        }
        shapes.push_back(std::make_unique<btSphereShape>(0.5f));
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.7f, 0.2f, 0)),
                                shapes.back().get());
        add(std::move(compound), btTransform(btQuaternion(btVector3(0, 1, 0), 0.4f), btVector3(3, 0.4f, 6)));
        add(std::make_unique<btSphereShape>(0.6f),
            btTransform(btQuaternion::getIdentity(), btVector3(-1, 0.6f, 6)));

        // Two rounds of the broadphase move what stood still to its fixed tree; then some objects
        // move, so both trees hold candidates.
        world.setForceUpdateAllAabbs(false);
        for (int i = 0; i < 3; ++i) world.performDiscreteCollisionDetection();
        for (size_t i = 0; i < objects.size(); i += 7) {
            btTransform pose = objects[i]->getWorldTransform();
            pose.getOrigin() += btVector3(0.01f, 0.0f, -0.02f);
            objects[i]->setWorldTransform(pose);
            world.updateSingleAabb(objects[i].get());
        }
        ASSERT_GT(broadphase.m_sets[0].m_leaves, 0);
        ASSERT_GT(broadphase.m_sets[1].m_leaves, 0);
    }

    // Runs one ray both ways; true when it hit.
    bool checkRay(const btVector3& from, const btVector3& to, bool triggers) {
        RayRecord bullet(triggers), ours(triggers);
        world.rayTest(from, to, bullet);
        detail::closestRayTest(broadphase, from, to, ours);
        EXPECT_EQ(bullet.object, ours.object)
            << "ray from " << from.x() << " " << from.y() << " " << from.z();
        EXPECT_TRUE(sameBits(bullet.m_closestHitFraction, ours.m_closestHitFraction));
        EXPECT_TRUE(sameBits(bullet.normal, ours.normal));
        return bullet.object != nullptr;
    }
    // Runs one sphere sweep both ways; gives what Bullet hit.
    const btCollisionObject* checkSweep(const btVector3& from, const btVector3& to, btScalar radius,
                                        bool triggers) {
        return checkSweep(from, to, btSphereShape(radius), triggers);
    }
    // A sweep may turn from one rotation to another; the box swept then grows with the turning.
    const btCollisionObject* checkSweep(const btVector3& from, const btVector3& to,
                                        const btConvexShape& shape, bool triggers,
                                        btQuaternion turnFrom = btQuaternion::getIdentity(),
                                        btQuaternion turnTo = btQuaternion::getIdentity()) {
        const btScalar start = 1e-4f / (to - from).length();
        SweepRecord bullet(triggers, start), ours(triggers, start);
        const btTransform a(turnFrom, from), b(turnTo, to);
        world.convexSweepTest(&shape, a, b, bullet);
        detail::closestSweepTest(broadphase, shape, a, b, ours);
        EXPECT_EQ(bullet.object, ours.object)
            << "sweep of " << shape.getName() << " from " << from.x() << " " << from.y() << " " << from.z()
            << " to " << to.x() << " " << to.y() << " " << to.z();
        EXPECT_TRUE(sameBits(bullet.m_closestHitFraction, ours.m_closestHitFraction));
        EXPECT_TRUE(sameBits(bullet.normal, ours.normal));
        EXPECT_TRUE(sameBits(bullet.point, ours.point));
        return bullet.object;
    }
};

TEST_F(ClosestQueries, TiesGoToTheTwinBulletVisitsFirst) {
    // Straight down onto the twins, on their edge and their corner: all three hit at the same fraction.
    for (btVector3 at :
         {btVector3(6, 3, 2), btVector3(7, 3, 2), btVector3(7, 3, 3), btVector3(5.2f, 3, 1.4f)}) {
        EXPECT_NE(checkSweep(at, at - btVector3(0, 2.5f, 0), 0.05f, false), nullptr);
        checkRay(at, at - btVector3(0, 2.5f, 0), false);
    }
    // The trigger inside the twins counts only when asked for.
    checkSweep(btVector3(6, 3, 2), btVector3(6, 0.2f, 2), 0.05f, true);
    checkRay(btVector3(6, 3, 2), btVector3(6, 0.2f, 2), true);
}

TEST_F(ClosestQueries, EdgesOfTurnedBoxesAndLongSweepsThroughWalls) {
    // Sweeps that pass a turned box's edge by a hair either side of the sphere's radius.
    for (btScalar off : {-0.001f, 0.0f, 0.0005f, 0.001f, 0.01f, 0.049f, 0.051f}) {
        const btScalar x = -6.0f + 1.0f + 0.05f + off;
        checkSweep(btVector3(x, 3, 1), btVector3(x, -0.5f, 1), 0.05f, false);
        checkSweep(btVector3(-9, 0.5f + 0.3f + 0.05f + off, 1), btVector3(-3, 0.5f + 0.3f + 0.05f + off, 1),
                   0.05f, false);
    }
    // Long sweeps and rays along the walls: many candidates, the first wall is the answer.
    for (btScalar x : {-2.9f, 0.0f, 2.95f, 3.04f})
        for (btScalar r : {0.05f, 0.7f}) {
            checkSweep(btVector3(x, 2, 11), btVector3(x, 2, 61), r, false);
            checkRay(btVector3(x, 2, 11), btVector3(x, 2, 61), false);
        }
    // Along the row of equal posts, and the same row from its side: equal distances to several posts.
    checkSweep(btVector3(-6, 1, -6), btVector3(6, 1, -6), 0.05f, false);
    checkSweep(btVector3(0, 1, -9), btVector3(0, 1, -3), 1.5f, false);
}

TEST_F(ClosestQueries, EveryDrawnQueryMatchesBullet) {
    std::mt19937 random(7);
    std::uniform_real_distribution<btScalar> across(-8.0f, 12.0f), height(-0.2f, 4.0f), unit(-1.0f, 1.0f);
    const btScalar lengths[] = {1.2f, 2.0f, 2.1f, 50.0f};
    const btScalar radii[] = {0.05f, 0.05f, 0.7f, 1.5f};
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const btVector3 from(across(random), height(random), across(random));
        // Mostly down, as the terrain probes look, and some any way at all.
        btVector3 dir = i % 3 ? btVector3(0.1f * unit(random), -1, 0.1f * unit(random))
                              : btVector3(unit(random), unit(random), unit(random));
        if (dir.fuzzyZero()) continue;
        dir.normalize();
        const btVector3 to = from + dir * lengths[i % 4];
        const bool triggers = i % 2;
        if (i % 5) {
            hits += checkSweep(from, to, radii[(i / 4) % 4], triggers) != nullptr;
        } else {
            // A long thin bar that turns as it sweeps.
            const btQuaternion turn(btVector3(0, 1, 0), 1.5f * unit(random));
            const btBoxShape bar(btVector3(1.5f, 0.05f, 0.05f));
            hits += checkSweep(from, to, bar, triggers, turn, turn * turn) != nullptr;
        }
        hits += checkRay(from, to, triggers);
    }
    EXPECT_GT(hits, 1000);  // the drawn queries reach the world
}

}  // namespace
}  // namespace mr::test
