#pragma once
// A walker's collision mover: moves its object by a displacement and stops at solid colliders on
// the way (triggers are passed through), sliding along what it meets, as a character capsule does.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace mr {

class CharacterController : public Component {
public:
    float radius = 0.45f;              // the swept sphere, at waist height
    float height = 1.8f;               // the sweep runs at half of it above the object's origin
    float skinWidth = 0.05f;           // kept free in front of a wall
    bool collisionFlagsSides = false;  // the last move met something

    // Moves by the displacement in world units, stopping and sliding at solid colliders.
    void Move(glm::vec3 displacement);

private:
    glm::vec3 sweep(glm::vec3 from, glm::vec3 displacement, glm::vec3* normal);
    void place(glm::vec3 position);
};

}  // namespace mr
