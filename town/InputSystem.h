#pragma once
// Reads one finger (or the mouse acting as one) per frame into a TouchInfo for the town's joystick.
// A touch always wins over the mouse; only the first finger counts.

#include <functional>
#include <vector>

#include "platform/input/Input.h"
#include "town/TouchInfo.h"

namespace mr {

// What the device reports in one frame: the fingers down and the left mouse button.
struct PointerFrame {
    std::vector<Touch> touches;
    bool mouseDown = false;  // pressed this frame
    bool mouseHeld = false;
    bool mouseUp = false;  // released this frame
    glm::vec2 mousePosition{0.0f};

    static PointerFrame from(const Input& input);
};

class InputSystem {
public:
    // Screen point (pixels, z = distance) to world point; the level manager gives the main camera's.
    using ScreenToWorld = std::function<glm::vec3(glm::vec3)>;

    int _fakeTouchId = 99;     // the touch id reported for mouse input
    mr::TouchInfo _touchInfo;  // starts all zero, phase Canceled
    ScreenToWorld screenToWorld;
    float farClipDistance = 1000.0f;
    int lastTouchId = -1;  // id of the finger read last (the mouse reads as _fakeTouchId)

    void ReadInput(const PointerFrame& frame);
    mr::TouchInfo TouchInfo() const { return _touchInfo; }

private:
    void touchEvent(int id, glm::vec3 position, TouchPhase phase);
    glm::vec3 worldUnit(glm::vec3 position) const;
};

}  // namespace mr
