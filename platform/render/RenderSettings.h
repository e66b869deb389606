#pragma once
// The scene's look that is not tied to an object: ambient light and linear fog. Scene builders set
// it; the race changes the fog colour by environment variant.

#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "platform/core/Engine.h"

namespace mr {

class RenderSettings : public EngineSystem {
public:
    // The engine's settings, created on first use (headless runs have them too).
    static RenderSettings& of(Engine& engine);

    glm::vec4 ambientColor{0.45f, 0.47f, 0.52f, 1.0f};
    // Linear fog by distance from the camera: none before fogStart, all fogColor from fogEnd.
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    // Blob shadows.
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.35f};
    // Height of the ground under a world point, for blob shadows; without it (or when it returns
    // nothing) a shadow lies at the bottom of its object's bounds. The race installs a raycast.
    std::function<std::optional<float>(glm::vec3)> groundProbe;

    // Fog amount 0..1 at a distance from the camera.
    float fogFactor(float distance) const;
};

}  // namespace mr
