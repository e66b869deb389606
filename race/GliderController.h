#pragma once
// The parachute glider: dives forward from heights and over ramps, crawls on the ground, holds its
// velocity at mid height and hangs dead against a cliff face. Runs every frame.

#include "race/RacerShape.h"

namespace mr {

class GliderController : public RacerShape {
public:
    bool stopMoving = false;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
};

}  // namespace mr
