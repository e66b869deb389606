/*
 * Puts one shape object in another's place: position first, then a stair correction, then the
 * body's pose, and last the change of active object. The finish distance below is a separate
 * search over tagged objects.
 */
#include "race/ShapeSwap.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "race/Probe.h"

namespace mr {

Rigidbody* shapeBody(GameObject* shapeObject) {
    return shapeObject ? shapeObject->getComponent<Rigidbody>() : nullptr;
}

Rigidbody* swapShapeObjects(const ShapeSwapDef& def) {
    // With either object missing nothing is moved or activated; the caller still gets the new
    // shape's body, if there is one.
    if (!def.from || !def.to) return shapeBody(def.to);
    if (def.from == def.to) return shapeBody(def.to);
    const glm::vec3 at = def.from->transform().position();
    Transform& t = def.to->transform();
    t.setPosition(at);
    t.setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

    // The probe starts 1 m above the old shape and reaches 5 m along that shape's own down
    // direction, leaving out the IgnoreMe layers.
    ProbeHit below = sphereProbe(def.from->engine(), at + glm::vec3(0.0f, 1.0f, 0.01f), 0.05f,
                                 -def.from->transform().up(), 5.0f, ~def.IgnoreMe);
    if ((def.toShape == Shapes::Car || def.toShape == Shapes::ZombieTruck) && below.is(tags::StairSlope)) {
        t.setPosition(at + glm::vec3(0.0f, 0.2f, 0.0f));
        if (def.pitchOnStairs) {
            glm::vec3 e = t.localEulerAngles();
            t.setLocalEulerAngles({-45.0f, e.y, e.z});
        }
    }
    Rigidbody* body = shapeBody(def.to);
    if (body) {
        // The body gets the same pose as the transform, stair lift and tilt included, before the
        // object goes live.
        body->setPosition(t.position());
        body->setRotation(t.rotation());
    }
    def.from->setActive(false);
    def.to->setActive(true);
    return body;
}

float distanceToOwnFinish(Engine& engine, const glm::vec3& start) {
    // -1 marks that no line has been seen yet; distances of 40 and 12 give 12.
    float best = -1.0f;
    for (GameObject* f : engine.findGameObjectsWithTag(tags::FinishA)) {
        const float d = glm::distance(start, f->transform().position());
        if (best < 0.0f || d < best) best = d;
    }
    return best < 0.0f ? 0.0f : best;
}

}  // namespace mr
