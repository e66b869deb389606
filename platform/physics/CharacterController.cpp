/*
 * Moves an object by casting a sphere along the displacement, stopping short of what it hits and
 * sweeping the remainder once more along the surface. The end point then goes to the transform and
 * to a Rigidbody, if there is one.
 */
#include "platform/physics/CharacterController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace mr {

glm::vec3 CharacterController::sweep(glm::vec3 from, glm::vec3 displacement, glm::vec3* normal) {
    const float length = glm::length(displacement);
    if (length < 1e-6f) return from;
    const glm::vec3 dir = displacement / length;
    const glm::vec3 waist = from + glm::vec3(0.0f, 0.5f * height, 0.0f);
    RaycastHit hit;
    if (!Physics::of(engine()).sphereCast(waist, radius, dir, hit, length + skinWidth, kAllLayers, false) ||
        hit.gameObject() == &gameObject() || (hit.gameObject() && hit.gameObject()->isChildOf(gameObject())))
        return from + displacement;
    // A first hit on the object itself or its children counts as a clear path and never gets here.
    collisionFlagsSides = true;
    if (normal) *normal = hit.normal;
    // With skinWidth 0.05, a hit at 0.6 moves 0.55; a hit inside the skin moves nothing. The cast
    // is longer by the same skin, so a wall just past the end still stops the move in time.
    return from + dir * std::max(0.0f, hit.distance - skinWidth);
}

void CharacterController::place(glm::vec3 position) {
    transform().setPosition(position);
    if (auto* body = getComponent<Rigidbody>()) body->setPosition(position);
}

void CharacterController::Move(glm::vec3 displacement) {
    // Must be cleared before the sweep, since the slide below depends on it.
    collisionFlagsSides = false;
    const glm::vec3 from = transform().position();
    glm::vec3 normal(0.0f);
    glm::vec3 at = sweep(from, displacement, &normal);
    if (collisionFlagsSides) {
        // What the wall took of the move goes along it instead.
        glm::vec3 rest = from + displacement - at;
        // Removes the part pointing into the wall: (1, 0, 1) against normal (0, 0, -1) leaves (1,
        // 0, 0). The second sweep can stop in a corner but does not slide again.
        rest -= normal * glm::dot(rest, normal);
        at = sweep(at, rest, nullptr);
    }
    place(at);
}

}  // namespace mr
