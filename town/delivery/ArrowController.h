#pragma once
// The guide arrow: floats beside the character and turns about the vertical towards the printer or
// the current building.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class ArrowController : public Component {
public:
    Ref<GameObject> player, target;
    float smoothTime = 10.0f;
    float forwrd = 0.5f, left = 0.3f, up = 0.3f;
    glm::vec3 targetDirection{0.0f};
    float singleStep = 0.0f;
    glm::vec3 newDirection{0.0f, 0.0f, 1.0f};

    void ChangeTarget(const Ref<GameObject>& newtarget) { target = newtarget; }

    void lateUpdate() override;
};

// from turned towards to by at most maxRadians, keeping from's length.
glm::vec3 rotateTowards(glm::vec3 from, glm::vec3 to, float maxRadians);

}  // namespace mr
