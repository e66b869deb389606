#include "race/FallGuard.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "race/AIController.h"
#include "race/PlayerController.h"
#include "race/Probe.h"
#include "race/RacerShape.h"

namespace mr {

namespace {
// What owner.getComponent<T>() answers, from the cache while the component it holds is still there.
template <class T>
T* componentOn(const GameObject& owner, Ref<T>& cache) {
    if (T* c = cache.get(); c && !c->isDestroyed() && &c->gameObject() == &owner) return c;
    T* found = owner.getComponent<T>();
    cache = refOf(found);
    return found;
}
}  // namespace

GameObject* FallGuard::activeShape() const {
    if (auto* p = componentOn(gameObject(), player_)) return p->newShapeObject.get();
    if (auto* ai = componentOn(gameObject(), ai_)) return ai->newShapeObject.get();
    return nullptr;
}

bool FallGuard::standing(GameObject& shape, glm::vec3 p) const {
    // The shape's own ground probe runs every step anyway; a second ray per racer per step was a
    // sixth of a race's whole cost.
    if (const auto* s = componentOn(shape, racerShape_)) {
        const ProbeHit& below = s->hitDown;
        const glm::vec2 across(below.point.x - p.x, below.point.z - p.z);
        // A probe left over from the shape's last turn lies elsewhere: only ground under it counts.
        return below.hit && !below.isTrigger && below.point.y <= p.y + kAbove &&
               below.point.y >= p.y - kBelow && glm::dot(across, across) <= kAcross * kAcross;
    }
    LayerMask ignore = 0;
    if (auto* player = componentOn(gameObject(), player_)) ignore = player->IgnoreMe;
    if (auto* ai = componentOn(gameObject(), ai_)) ignore = ai->IgnoreMe;
    const ProbeHit below =
        rayProbe(engine(), p + glm::vec3(0.0f, kAbove, 0.0f), {0.0f, -1.0f, 0.0f}, kAbove + kBelow, ~ignore);
    return below && !below.isTrigger;
}

void FallGuard::fixedUpdate() {
    GameObject* shape = activeShape();
    if (!shape || !shape->activeInHierarchy()) return;
    const glm::vec3 p = shape->transform().position();
    if (!hasSafe_) {
        safe_ = p;
        hasSafe_ = true;
    }
    if (standing(*shape, p)) {
        safe_ = p;
    } else if (p.y < safe_.y - kFallLimit) {
        putBack(*shape);
    }
}

void FallGuard::putBack(GameObject& shape) {
    ++putBacks_;
    const glm::vec3 fell = shape.transform().position();
    MR_LOG_WARN("RACE: %s fell below the track at (%.1f, %.1f, %.1f); put back on its lane at z %.1f",
                gameObject().name().c_str(), fell.x, fell.y, fell.z, safe_.z);
    const glm::vec3 at = safe_ + glm::vec3(0.0f, 0.3f, 0.0f);
    shape.transform().setPosition(at);
    shape.transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* body = shape.getComponent<Rigidbody>()) {
        body->setPosition(at);
        body->setRotation(shape.transform().rotation());
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
    }
}

}  // namespace mr
