#pragma once
// A view of the world from its transform: +Z forward, +Y up, in the left-handed world of the game.
// Screen points are in pixels of the drawable with the origin bottom-left; viewport points are
// 0..1 across the camera's rect; in both, z is the distance in front of the camera in world units.
// The maths uses engine.screen(), so it works headless too.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Layers.h"
#include "platform/render/Ray.h"

namespace mr {

inline constexpr const char* kMainCameraTag = "MainCamera";

enum class ClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    // The first active camera tagged "MainCamera"; nullptr when there is none.
    static Camera* main(Engine& engine);

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    ClearFlags clearFlags = ClearFlags::SolidColor;
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};  // the sky where nothing is drawn
    float depth = 0.0f;                               // lower depths draw first
    LayerMask cullingMask = kAllLayers;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
    // Draws after the 2D overlay, over the interface (a model viewer in a menu panel); pair it
    // with ClearFlags::DepthOnly and a rect over the panel.
    bool overUi = false;

    // The rect in pixels: x, y, width, height.
    glm::vec4 pixelRect() const;
    float aspect() const;
    // World to GL's right-handed eye space (looking down -Z).
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    glm::vec3 worldToViewportPoint(glm::vec3 world) const;
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 viewportToWorldPoint(glm::vec3 viewport) const;
    glm::vec3 screenToViewportPoint(glm::vec3 screen) const;
    glm::vec3 viewportToScreenPoint(glm::vec3 viewport) const;
    // From the near plane through the point, direction unit length.
    Ray screenPointToRay(glm::vec2 screen) const;
    Ray viewportPointToRay(glm::vec2 viewport) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace mr
