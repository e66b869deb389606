#pragma once
// Internal to the physics room: Bullet's rayTest and convexSweepTest for callbacks that keep only the
// closest hit. They test the same candidates in the same order as Bullet, less those whose
// broadphase box the path enters only past the closest hit found so far, so every answer is the one
// Bullet gives, bit for bit, ties included.

#include <btBulletCollisionCommon.h>

namespace mr::detail {

void closestRayTest(const btDbvtBroadphase& broadphase, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback);

void closestSweepTest(const btDbvtBroadphase& broadphase, const btConvexShape& shape, const btTransform& from,
                      const btTransform& to, btCollisionWorld::ConvexResultCallback& callback);

}  // namespace mr::detail
