#pragma once
// Terrain probes of the shape components: a ray or a thin sphere cast, with the tag, distance and
// origin of what was hit copied out, so a result stays readable after its object is destroyed.

#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/core/Layers.h"
#include "platform/core/Ref.h"

namespace mr {

class Engine;
class GameObject;

struct ProbeHit {
    bool hit = false;
    std::string tag;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
    bool isTrigger = false;
    Ref<GameObject> object;
    glm::vec3 objectPosition{0.0f};  // the hit object's origin

    explicit operator bool() const { return hit; }
    bool is(std::string_view t) const { return hit && tag == t; }
};

ProbeHit rayProbe(Engine& engine, glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask);
ProbeHit sphereProbe(Engine& engine, glm::vec3 origin, float radius, glm::vec3 direction, float maxDistance,
                     LayerMask mask);

}  // namespace mr
