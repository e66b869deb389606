#pragma once
// The scene's directional light: shines along its transform's forward (+Z). The first active one
// lights the scene; without one, only the ambient colour does.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace mr {

class Light : public Component {
public:
    glm::vec4 color{1.0f, 0.96f, 0.9f, 1.0f};
    float intensity = 1.0f;

    glm::vec3 direction() const;  // world, unit length, the way the light travels

    void onEnable() override;
    void onDisable() override;
};

}  // namespace mr
