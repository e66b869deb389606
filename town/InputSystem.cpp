/*
 * Turns a frame's pointer state into one TouchInfo that LevelManager reads right after ReadInput.
 * The start position is stored on Began and kept between frames, so later moves measure their drag
 * from it.
 */
#include "town/InputSystem.h"

namespace mr {

namespace {

glm::vec3 unitOrZero(glm::vec3 v) {
    // Avoids dividing by a length near zero.
    const float length = glm::length(v);
    return length < 0.00001f ? glm::vec3(0.0f) : v / length;
}

}  // namespace

PointerFrame PointerFrame::from(const Input& input) {
    PointerFrame frame;
    frame.touches = input.touches();
    frame.mouseDown = input.getMouseButtonDown(0);
    frame.mouseHeld = input.getMouseButton(0);
    frame.mouseUp = input.getMouseButtonUp(0);
    frame.mousePosition = input.mousePosition();
    return frame;
}

void InputSystem::ReadInput(const PointerFrame& frame) {
    // A frame without input keeps this phase, which LevelManager treats as nothing to do.
    _touchInfo.Phase = TouchPhase::Canceled;
    if (!frame.touches.empty()) {
        const Touch& t = frame.touches.front();
        touchEvent(t.fingerId, glm::vec3(t.position, 0.0f), t.phase);
        return;
    }
    const glm::vec3 mouse(frame.mousePosition, 0.0f);
    if (frame.mouseDown)
        touchEvent(_fakeTouchId, mouse, TouchPhase::Began);
    else if (frame.mouseHeld)
        touchEvent(_fakeTouchId, mouse, TouchPhase::Moved);
    // Tested separately from the press: if both fall in one frame, the start is stored first and
    // Ended is the phase that remains.
    if (frame.mouseUp) touchEvent(_fakeTouchId, mouse, TouchPhase::Ended);
}

void InputSystem::touchEvent(int id, glm::vec3 position, TouchPhase phase) {
    lastTouchId = id;
    _touchInfo.Phase = phase;
    switch (phase) {
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            _touchInfo.Direction = position - _touchInfo.StartPos;
            // This is the difference of two unit vectors, so its own length is not 1.
            _touchInfo.DirectionWorld = worldUnit(position) - _touchInfo.StartPosWorld;
            break;
        case TouchPhase::Began:
            _touchInfo.StartPos = position;
            _touchInfo.StartPosWorld = worldUnit(position);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            break;
    }
    _touchInfo.IsInteractableUI = false;
}

glm::vec3 InputSystem::worldUnit(glm::vec3 position) const {
    const glm::vec3 screen(position.x, position.y, farClipDistance);
    // Without a converter the screen point itself is normalised.
    return unitOrZero(screenToWorld ? screenToWorld(screen) : screen);
}

}  // namespace mr
