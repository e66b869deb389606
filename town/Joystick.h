#pragma once
// The floating joystick: a ring that appears where the finger went down and a knob that follows the
// drag, pinned to the ring's edge. Deflections come back in the unit disk.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace mr {

class GameObject;

class Joystick {
public:
    // ring is the object "IMG_Joystick_O"; its knob is the second image in its hierarchy.
    explicit Joystick(GameObject* ring);

    std::vector<Ref<ui::Image>> _joystick;  // [0] the ring, [1] the knob
    float _radius = 0.0f;                   // screen pixels: half the ring's height

    // Moves both images to pos (screen pixels) and shows or hides them.
    void ShowJoystick(bool state, glm::vec3 pos);
    // pos is the drag from the touch's start in pixels; answers the deflection, |x, y| <= 1.
    glm::vec3 MoveJoystick(glm::vec3 pos);

private:
    float canvasScale() const;
};

}  // namespace mr
