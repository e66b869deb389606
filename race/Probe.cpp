/*
 * Runs a physics cast and flattens its result into a plain ProbeHit. rayProbe and sphereProbe
 * differ in the cast alone; both hand the raw hit to copyHit, which reads the collider and its
 * object while they are still at hand.
 */
#include "race/Probe.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace mr {

namespace {
ProbeHit copyHit(bool found, const RaycastHit& h) {
    ProbeHit out;
    // A miss, or a hit without a collider, returns the default ProbeHit, whose hit is false.
    if (!found || !h.collider) return out;
    out.hit = true;
    out.point = h.point;
    out.distance = h.distance;
    out.isTrigger = h.collider->isTrigger();
    GameObject& o = h.collider->gameObject();
    out.tag = o.tag();
    out.object = o.ref();
    out.objectPosition = o.transform().position();
    return out;
}
}  // namespace

ProbeHit rayProbe(Engine& engine, glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask) {
    RaycastHit h;
    bool found = Physics::of(engine).raycast(origin, direction, h, maxDistance, mask, true);
    return copyHit(found, h);
}

ProbeHit sphereProbe(Engine& engine, glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                     LayerMask mask) {
    RaycastHit h;
    bool found = Physics::of(engine).sphereCast(origin, radius, direction, h, maxDistance, mask, true);
    return copyHit(found, h);
}

}  // namespace mr
