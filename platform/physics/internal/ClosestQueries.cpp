#include "platform/physics/internal/ClosestQueries.h"

#include <algorithm>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransformUtil.h>

namespace mr::detail {

namespace {

// Bullet's time of impact stops within 1 mm of contact and its broadphase boxes hold every shape
// with 2 cm to spare, so a box whose entry lies this far past the closest hit holds nothing nearer.
constexpr btScalar kReach = 0.05f;

// The two trees walked as btDbvtBroadphase::rayTest walks them: dynamic tree first, each depth
// first with the second child first. What it visits, it visits in that order.
class ClosestFirstWalk {
public:
    // dir: the path's unit direction, set up as the caller's Bullet query sets it up; lo, hi: the
    // moving shape's box about its centre (zero for a ray).
    ClosestFirstWalk(const btVector3& from, const btVector3& to, const btVector3& dir, const btVector3& lo,
                     const btVector3& hi)
        : from_(from), lo_(lo), hi_(hi) {
        for (int k = 0; k < 3; ++k) {
            inverse_[k] = dir[k] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[k];
            signs_[k] = inverse_[k] < btScalar(0);
        }
        length_ = dir.dot(to - from);
        const btVector3 slack(kReach, kReach, kReach);
        pathLo_ = from;
        pathLo_.setMin(to);
        pathLo_ += lo - slack;
        pathHi_ = from;
        pathHi_.setMax(to);
        pathHi_ += hi + slack;
    }

    // visit(object) tests one candidate; closest() is the callback's hit fraction so far.
    template <typename Visit, typename Closest>
    void run(const btDbvtBroadphase& broadphase, Visit&& visit, Closest&& closest) {
        for (const btDbvt& tree : broadphase.m_sets)
            if (!walk(tree.m_root, visit, closest)) return;
    }

private:
    template <typename Visit, typename Closest>
    bool walk(const btDbvtNode* root, Visit& visit, Closest& closest) {
        // How far along the path a box may still hold a nearer hit; none once a hit sits at the start,
        // where Bullet tests nothing more.
        btScalar reach = 0;
        auto nearerPossible = [&] {
            const btScalar fraction = closest();
            reach = std::min(length_, fraction * length_ + kReach);
            return fraction != btScalar(0);
        };
        if (!nearerPossible()) return false;
        if (!root) return true;
        std::vector<const btDbvtNode*>& stack = stack_();
        if (stack.size() < 128) stack.resize(128);
        size_t depth = 0;
        stack[depth++] = root;
        btVector3 bounds[2];
        while (depth) {
            const btDbvtNode* node = stack[--depth];
            const btVector3& mins = node->volume.Mins();
            const btVector3& maxs = node->volume.Maxs();
            // The path's own box first: it passes every box the ray test passes, and costs less.
            if (mins.x() > pathHi_.x() || mins.y() > pathHi_.y() || mins.z() > pathHi_.z() ||
                maxs.x() < pathLo_.x() || maxs.y() < pathLo_.y() || maxs.z() < pathLo_.z())
                continue;
            bounds[0] = mins - hi_;
            bounds[1] = maxs - lo_;
            btScalar entry = 1;
            if (!btRayAabb2(from_, inverse_, signs_, bounds, entry, 0, reach)) continue;
            if (node->isinternal()) {
                if (depth + 2 > stack.size()) stack.resize(stack.size() * 2);
                stack[depth++] = node->childs[0];
                stack[depth++] = node->childs[1];
                continue;
            }
            visit(static_cast<btCollisionObject*>(static_cast<btDbvtProxy*>(node->data)->m_clientObject));
            if (!nearerPossible()) return false;
        }
        return true;
    }
    // One stack per thread, kept between walks so that a walk allocates nothing.
    static std::vector<const btDbvtNode*>& stack_() {
        thread_local std::vector<const btDbvtNode*> stack;
        return stack;
    }

    btVector3 from_, lo_, hi_;
    btVector3 pathLo_, pathHi_;  // the path's box, grown by the shape's box and kReach
    btVector3 inverse_;
    unsigned int signs_[3];
    btScalar length_;
};

}  // namespace

void closestRayTest(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback) {
    // As btCollisionWorld::rayTest sets the ray up.
    btVector3 dir = to - from;
    dir.normalize();
    btTransform fromPose, toPose;
    fromPose.setIdentity();
    fromPose.setOrigin(from);
    toPose.setIdentity();
    toPose.setOrigin(to);
    const btVector3 zero(0, 0, 0);
    ClosestFirstWalk(from, to, dir, zero, zero)
        .run(
            broadphase,
            [&](btCollisionObject* o) {
                if (!callback.needsCollision(o->getBroadphaseHandle())) return;
                btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(),
                                                o->getWorldTransform(), callback);
            },
            [&] { return callback.m_closestHitFraction; });
}

void closestSweepTest(const btDbvtBroadphase& broadphase, const btConvexShape& shape, const btTransform& from,
                      const btTransform& to, btCollisionWorld::ConvexResultCallback& callback) {
    // As btCollisionWorld::convexSweepTest sets the sweep up: the shape's box over its turning. A
    // sweep without turning from the identity (every sphere cast) gets no growth from it, so that
    // box is the shape's own box about the origin, to the bit.
    btVector3 lo, hi;
    const btMatrix3x3& identity = btMatrix3x3::getIdentity();
    if (from.getBasis() == identity && to.getBasis() == identity) {
        shape.getAabb(btTransform::getIdentity(), lo, hi);
    } else {
        btVector3 linear, angular;
        btTransformUtil::calculateVelocity(from, to, 1.0f, linear, angular);
        btTransform turn;
        turn.setIdentity();
        turn.setRotation(from.getRotation());
        shape.calculateTemporalAabb(turn, btVector3(0, 0, 0), angular, 1.0f, lo, hi);
    }
    const btVector3 delta = to.getOrigin() - from.getOrigin();
    const btVector3 dir = delta.fuzzyZero() ? btVector3(0, 0, 0) : delta.normalized();
    ClosestFirstWalk(from.getOrigin(), to.getOrigin(), dir, lo, hi)
        .run(
            broadphase,
            [&](btCollisionObject* o) {
                if (!callback.needsCollision(o->getBroadphaseHandle())) return;
                btCollisionWorld::objectQuerySingle(&shape, from, to, o, o->getCollisionShape(),
                                                    o->getWorldTransform(), callback, 0);
            },
            [&] { return callback.m_closestHitFraction; });
}

}  // namespace mr::detail
