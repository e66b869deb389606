#pragma once
// The camera rig of a patch change: after its delay it eases towards its end point; there it gives
// the view back to the follow camera and the character and switches itself off.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class CameraPositionLerping : public Component {
public:
    Ref<GameObject> startPos, endPos;
    float Deley = 0.0f;       // seconds before the glide
    float smoothTime = 1.5f;  // share of the remaining way per second

    void start() override;
    void update() override;
};

}  // namespace mr
