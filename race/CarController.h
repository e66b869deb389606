#pragma once
// The car and the terrain-specialised vehicles: drives straight ahead at a speed set by the ground
// below, stops for good at stairs, cliffs, obstacles and (without isBike) bridges. Physics steps.

#include <glm/glm.hpp>

#include "race/RacerShape.h"
#include "race/Shapes.h"

namespace mr {

class CarController : public RacerShape {
public:
    bool stopMoving = false;
    bool isBike = false;     // crosses bridges
    bool isSki = false;      // full speed on ice
    bool isOffroad = false;  // full speed on sand
    glm::vec3 storedVelocity{0.0f};
    glm::vec3 storedAngularVelocity{0.0f};
    Shapes shape = Shapes::Car;
    bool Player = false;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

private:
    void block();
};

}  // namespace mr
