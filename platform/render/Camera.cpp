/*
 * Turns a transform and lens settings into view and projection matrices, and converts points both
 * ways between world, viewport and screen. Screen conversions go through viewport space, with
 * pixelRect() relating its fractions to pixels. The way back to the world is built from the
 * transform's axes and the field of view, not by inverting the matrices, so a change to the
 * projection must be matched in viewportToWorldPoint(). Enabling a camera adds it to the
 * RenderWorld whose list main() searches.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace mr {

Camera* Camera::main(Engine& engine) {
    RenderWorld* world = RenderWorld::find(engine);
    if (!world) return nullptr;
    for (Camera* c : world->cameras())
        if (c->isActiveAndEnabled() && c->gameObject().compareTag(kMainCameraTag)) return c;
    return nullptr;
}

glm::vec4 Camera::pixelRect() const {
    const Screen& s = engine().screen();
    const float w = static_cast<float>(std::max(s.width, 0)), h = static_cast<float>(std::max(s.height, 0));
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The edges are clamped, not the size: x -0.25 with width 0.5 leaves 0 to 0.25, a quarter of
    // the screen.
    const float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    // An empty rect or a zero-sized screen gives 1, so the projection never divides by zero.
    return r.z > 0.0f && r.w > 0.0f ? r.z / r.w : 1.0f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our +Z forward becomes GL's -Z; the flip is also why front faces wind clockwise on screen.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    const float n = std::max(nearClipPlane, 1e-4f);
    // Far is kept beyond near, since equal planes would divide by zero in either projection.
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize;
        return glm::ortho(-h * a, h * a, -h, h, n, f);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)), a, n, f);
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 clip = viewProjectionMatrix() * glm::vec4(world, 1.0f);
    const Transform& t = transform();
    const float distance = glm::dot(world - t.position(), t.forward());
    // Behind the camera w is negative; dividing still mirrors the point like the usual engine does.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Clip space's -1..1 becomes 0..1; z is the distance along forward, not a depth value, so
    // viewportToWorldPoint() can take the result back.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, distance};
}

glm::vec3 Camera::viewportToScreenPoint(glm::vec3 v) const {
    const glm::vec4 r = pixelRect();
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

glm::vec3 Camera::screenToViewportPoint(glm::vec3 s) const {
    const glm::vec4 r = pixelRect();
    return {r.z > 0.0f ? (s.x - r.x) / r.z : 0.0f, r.w > 0.0f ? (s.y - r.y) / r.w : 0.0f, s.z};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

glm::vec3 Camera::viewportToWorldPoint(glm::vec3 v) const {
    const Transform& t = transform();
    const float a = aspect();
    // Half the view's height at distance v.z: 60 degrees at 10 units gives tan(30 degrees) * 10,
    // about 5.77. In perspective, z 0 puts every point at the camera's own position.
    float halfH;
    if (orthographic)
        halfH = orthographicSize;
    else
        halfH = std::tan(glm::radians(std::clamp(fieldOfView, 1e-3f, 179.0f)) * 0.5f) * v.z;
    const float x = (v.x * 2.0f - 1.0f) * halfH * a, y = (v.y * 2.0f - 1.0f) * halfH;
    return t.position() + t.right() * x + t.up() * y + t.forward() * v.z;
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(glm::vec2 v) const {
    const glm::vec3 nearPoint = viewportToWorldPoint({v, nearClipPlane});
    if (orthographic) return {nearPoint, glm::normalize(transform().forward())};
    // A second point one unit deeper gives the direction, as perspective rays fan out from the
    // camera.
    const glm::vec3 farther = viewportToWorldPoint({v, nearClipPlane + 1.0f});
    return {nearPoint, glm::normalize(farther - nearPoint)};
}

Ray Camera::screenPointToRay(glm::vec2 screen) const {
    const glm::vec3 v = screenToViewportPoint({screen, 0.0f});
    return viewportPointToRay({v.x, v.y});
}

void Camera::onEnable() {
    RenderWorld::of(engine()).add(*this);
}

void Camera::onDisable() {
    if (auto* w = RenderWorld::find(engine())) w->remove(*this);
}

}  // namespace mr
