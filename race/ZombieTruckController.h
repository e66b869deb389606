#pragma once
// The zombie truck: smashes balls, wades slowly through water, stops at cliffs, stairs and
// (without isBike) bridges. Runs every frame.

#include <string>

#include "race/RacerShape.h"
#include "race/Shapes.h"

namespace mr {

class ZombieTruckController : public RacerShape {
public:
    bool stopMoving = false;
    Ref<GameObject> particleEffect;
    std::string hitballSound = "HitBall";
    bool isBike = false;
    Shapes shape = Shapes::ZombieTruck;
    bool Player = false;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void smash(GameObject& ball);
};

}  // namespace mr
