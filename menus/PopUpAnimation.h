#pragma once
// A flip on activation: the scale runs to its mirror image (x negated) over flipDuration seconds.

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace mr {

class PopUpAnimation : public Component {
public:
    float flipDuration = 1.0f;
    glm::vec3 originalScale{1.0f};
    bool isFlipping = false;

    void onEnable() override;

private:
    Routine flip();
};

}  // namespace mr
