#pragma once
// The hot-air balloon: cruises forward, climbs straight up past anything solid ahead, and keeps a
// height band of 4 to 6 above the ground. Runs every frame.

#include <string>

#include "race/RacerShape.h"

namespace mr {

class HotBallonController : public RacerShape {
public:
    bool stopMoving = false;
    bool isGoingUp = false;
    float changeStateTime = 0.0f;
    Ref<GameObject> cashParticleEffect;
    std::string hitCashSound = "coin";

    void awake() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace mr
