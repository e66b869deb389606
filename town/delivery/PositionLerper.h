#pragma once
// The character glide: while doLerp holds, the character eases towards its target and input is
// locked; within 0.6 of it the glide ends.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class PositionLerper : public Component {
public:
    Ref<GameObject> positionToLerp;
    bool doLerp = false;
    Ref<GameObject> myTransform;  // the object moved, normally the character
    float time = 2.0f;            // share of the remaining way per second

    void update() override;
};

}  // namespace mr
