#pragma once
// The boat: settles onto water, floats along it at its speed, is carried by pushers, stops at
// stoppers and everywhere off the water, where it turns into a heavy body. Physics steps.

#include <glm/glm.hpp>

#include "race/RacerShape.h"

namespace mr {

class BoatController : public RacerShape {
public:
    bool stopMoving = false;
    Collider* col = nullptr;
    bool IsJustEnabled = false;
    bool IsBoatPusherEnabled = false;
    float smoothTime = 0.1f;
    glm::vec3 velocity{0.0f};  // smoothing state
    glm::vec3 targetpos{0.0f};

    void awake() override;
    void onEnable() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

private:
    Collider* collider();
    void setSolid(bool solid);
    void stop();
    void makeHeavy();
};

}  // namespace mr
