#pragma once
// Builds a racer: a root (PlayerController, or AIController tagged "AI") with one child per shape,
// each with its body, collider, movement component and a model child carrying the Animator the
// switch and the runner address. Only the human starts active.

#include <array>
#include <glm/glm.hpp>
#include <string>

#include "race/Shapes.h"

namespace mr {

class Engine;
class GameObject;
class PlayerController;
class AIController;

struct RacerDef {
    std::string name = "Player";
    bool ai = false;
    glm::vec3 start{0.0f};
    glm::vec4 color{0.2f, 0.6f, 1.0f, 1.0f};
    // Speeds of the shapes (the player's car and truck take theirs from the remote flags).
    float humanSpeed = 6.0f;
    float carSpeed = 8.0f;
    float truckSpeed = 7.0f;
    float tankSpeed = 5.0f;
    float boatSpeed = 7.0f;
    float gliderSpeed = 5.0f;
    float balloonSpeed = 4.0f;
    float hoverBoardSpeed = 10.0f;
    float leaveClipSeconds = 0.3f;  // length of each shape's "ReverseTransition" clip
};

struct BuiltRacer {
    GameObject* root = nullptr;
    PlayerController* player = nullptr;
    AIController* ai = nullptr;
    std::array<GameObject*, kShapeCount> shapes{};
    GameObject* shape(Shapes s) const {
        int i = shapeIndex(s);
        return i >= 0 && i < kShapeCount ? shapes[i] : nullptr;
    }
};

BuiltRacer buildRacer(Engine& engine, const RacerDef& def, GameObject* parent = nullptr);

// One shape object alone under parent (tests drive a single shape on a strip).
GameObject& buildShape(Engine& engine, GameObject& parent, Shapes shape, const RacerDef& def);

}  // namespace mr
