#pragma once
// The current touch as the town's input reader sees it: where it began, how far it has gone, in
// screen pixels and as unit vectors towards the world points under the finger.

#include <glm/glm.hpp>

#include "platform/input/Input.h"

namespace mr {

struct TouchInfo {
    glm::vec3 StartPos{0.0f};
    glm::vec3 StartPosWorld{0.0f};
    glm::vec3 Direction{0.0f};
    glm::vec3 DirectionWorld{0.0f};
    bool IsInteractableUI = false;
    TouchPhase Phase = TouchPhase::Canceled;

    TouchInfo() = default;
    TouchInfo(glm::vec3 startPos, glm::vec3 direction, bool isInteractableUI, TouchPhase phase)
        : StartPos(startPos),
          StartPosWorld(startPos),
          Direction(direction),
          DirectionWorld(direction),
          IsInteractableUI(isInteractableUI),
          Phase(phase) {}
};

}  // namespace mr
