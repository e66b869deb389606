/*
 * Gives the light's unit direction from its transform and keeps it listed in the RenderWorld only
 * while enabled.
 */
#include "platform/render/Light.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace mr {

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

void Light::onEnable() {
    RenderWorld::of(engine()).add(*this);
}

void Light::onDisable() {
    if (auto* w = RenderWorld::find(engine())) w->remove(*this);
}

}  // namespace mr
