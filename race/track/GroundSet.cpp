/*
 * Casts a ray along the object's own down axis at intervals and turns the object toward the last
 * normal found on every frame. Between casts, and when the ray misses, SurfaceNormal keeps its
 * value, so the tilt carries on smoothly.
 */
#include "race/track/GroundSet.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace mr {

namespace {
// Turns from toward to by at most maxDegrees.
glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    // A quaternion and its negative are the same rotation, hence the absolute value; the limit
    // keeps rounding from pushing acos out of its range.
    const float d = std::min(1.0f, std::abs(glm::dot(from, to)));
    const float angle = glm::degrees(2.0f * std::acos(d));
    if (angle <= maxDegrees || angle <= 0.0f) return to;
    // At 120 degrees per second and 60 frames a step is 2 degrees; with 10 left to turn the factor
    // is 0.2.
    return glm::slerp(from, to, maxDegrees / angle);
}
}  // namespace

void GroundSet::update() {
    const float dt = engine().time().deltaTime();
    Transform& t = transform();
    RayCastUpdateTimer += dt;
    // The timer restarts only on an accepted hit, so after a miss the ray is cast again on the
    // next frame.
    if (RayCastUpdateTimer >= RayCastUpdateSeconds) {
        RaycastHit hit;
        if (Physics::of(engine()).raycast(t.position() + glm::vec3(0.0f, 0.25f, 0.0f), -t.up(), hit, 2.0f,
                                          AlignmentLayerMask) &&
            hit.gameObject() != &gameObject()) {
            RayCastUpdateTimer = 0.0f;
            SurfaceNormal = hit.normal;
            SurfaceNormal.x = std::clamp(SurfaceNormal.x, -MaxNormalAngle, MaxNormalAngle);
            SurfaceNormal.z = std::clamp(SurfaceNormal.z, -MaxNormalAngle, MaxNormalAngle);
        }
    }
    const glm::quat parent = t.parent() ? t.parent()->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Clamping changes the normal's length, so it is normalised here. The target holds only the
    // tilt and the parent's rotation; a turn of the object's own about the up axis is wound back.
    const glm::quat target =
        glm::rotation(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(SurfaceNormal)) * parent;
    const glm::quat now = t.rotation();
    if (std::abs(glm::dot(now, target)) > 0.999999f)
        t.setRotation(target);
    else
        t.setRotation(rotateTowards(now, target, static_cast<float>(StationaryTurningSpeedCombat) * dt));
}

}  // namespace mr
