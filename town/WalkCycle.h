#pragma once
// Swings a walker's legs and arms while its object moves, and raises the arms while its animator
// says HandPick: the look of the town's walking animations.

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class WalkCycle : public Component {
public:
    Ref<GameObject> body;    // the object whose position tells the speed
    Ref<Animator> animator;  // optional: its bool armsUp raises the arms
    std::string armsUp = "HandPick";
    Ref<GameObject> legL, legR, armL, armR;

    void start() override;
    void lateUpdate() override;

private:
    glm::vec3 last_{0.0f};
    float phase_ = 0.0f;
};

}  // namespace mr
