/*
 * Converts a finger's position into a deflection and writes it to the input's virtual axes.
 * Presses and drags go through follow, while lifting, the end of a drag and disabling go through
 * release; both finish in publish, so the axes match the stored deflection.
 */
#include "platform/ui/VirtualJoystick.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace mr::ui {

float VirtualJoystick::radiusPixels() const {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return 0.0f;
    const Rect r = rt->worldRect();
    // The shorter side counts, so the circle fits inside a ring that is not square.
    return 0.5f * std::min(r.width(), r.height());
}

void VirtualJoystick::follow(glm::vec2 screen) {
    auto* rt = getComponent<RectTransform>();
    const float radius = radiusPixels();
    if (!rt || radius <= 0.0f) return;
    glm::vec2 d = (screen - rt->worldRect().center()) / radius;
    // With a radius of 100, a finger 150 to the right gives 1.5, which is cut to 1; the direction
    // is kept.
    if (glm::dot(d, d) > 1.0f) d = glm::normalize(d);
    // The dead zone affects only the reported value; the knob still follows d.
    deflection_ = glm::length(d) < deadZone ? glm::vec2(0.0f) : d;
    // The knob moves in the ring's own units.
    if (RectTransform* k = knob.get())
        k->anchoredPosition = d * (0.5f * std::min(rt->rect().width(), rt->rect().height()));
    publish();
}

void VirtualJoystick::release() {
    held_ = false;
    deflection_ = glm::vec2(0.0f);
    if (RectTransform* k = knob.get()) k->anchoredPosition = glm::vec2(0.0f);
    publish();
}

void VirtualJoystick::publish() {
    engine().input().setVirtualAxis("Horizontal", deflection_.x);
    engine().input().setVirtualAxis("Vertical", deflection_.y);
}

void VirtualJoystick::onPointerDown(const PointerEvent& e) {
    held_ = true;
    follow(e.position);
}

void VirtualJoystick::onDrag(const PointerEvent& e) {
    // Drag events that arrive after a release are ignored, so they cannot deflect the stick again.
    if (held_) follow(e.position);
}

void VirtualJoystick::onPointerUp(const PointerEvent&) {
    release();
}

// Lifting a finger after a drag can call release twice, through onPointerUp and then here; the
// second call only writes the same zeros.
void VirtualJoystick::onEndDrag(const PointerEvent&) {
    release();
}

void VirtualJoystick::onDisable() {
    // A stick that goes away mid-drag must not leave the walker running.
    if (held_ || deflection_ != glm::vec2(0.0f)) release();
}

}  // namespace mr::ui
