/*
 * Places, shows and reads the joystick, converting between screen pixels, in which touches arrive,
 * and canvas units, in which the images are laid out. ShowJoystick must run before MoveJoystick
 * because it sets _radius; the constructor does so once while hiding the images.
 */
#include "town/Joystick.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace mr {

Joystick::Joystick(GameObject* ring) {
    if (ring) {
        for (ui::Image* image : ring->getComponentsInChildren<ui::Image>(true)) {
            _joystick.push_back(refOf(image));
            if (_joystick.size() == 2) break;
        }
    }
    glm::vec3 at(0.0f);
    // Scaled up to pixels because ShowJoystick divides by the same scale, which leaves the ring
    // where it was laid out.
    if (!_joystick.empty())
        if (auto* rt = _joystick[0]->getComponent<ui::RectTransform>())
            at = glm::vec3(rt->anchoredPosition * canvasScale(), 0.0f);
    ShowJoystick(false, at);
}

float Joystick::canvasScale() const {
    if (_joystick.empty() || !_joystick[0]) return 1.0f;
    // The nearest canvas at or above the ring decides; without one, pixels and canvas units are
    // equal.
    for (GameObject* o = &_joystick[0]->gameObject(); o; o = o->parent())
        if (auto* canvas = o->getComponent<ui::Canvas>()) return canvas->scaleFactor();
    return 1.0f;
}

void Joystick::ShowJoystick(bool state, glm::vec3 pos) {
    if (_joystick.size() != 2 || !_joystick[0] || !_joystick[1]) return;
    const float scale = canvasScale();
    // The ring is pinned to the canvas's bottom-left corner, so its position is the screen point
    // in canvas units; the knob sits at the ring's centre.
    if (auto* ring = _joystick[0]->getComponent<ui::RectTransform>()) {
        ring->anchoredPosition = glm::vec2(pos) / scale;
        _radius = 0.5f * ring->sizeDelta.y * scale;
    }
    if (auto* knob = _joystick[1]->getComponent<ui::RectTransform>())
        knob->anchoredPosition = glm::vec2(0.0f);
    _joystick[0]->setEnabled(state);
    _joystick[1]->setEnabled(state);
}

glm::vec3 Joystick::MoveJoystick(glm::vec3 pos) {
    if (_radius <= 0.0f) return glm::vec3(0.0f);
    const float x = pos.x / _radius, y = pos.y / _radius;
    // With a radius of 150, a drag of (300, 0) is cut to (150, 0) and returned as (1, 0).
    if (x * x + y * y > 1.0f) pos = glm::normalize(pos) * _radius;
    if (_joystick.size() == 2 && _joystick[1])
        if (auto* knob = _joystick[1]->getComponent<ui::RectTransform>())
            knob->anchoredPosition = glm::vec2(pos) / canvasScale();
    return pos / _radius;
}

}  // namespace mr
