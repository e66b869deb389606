#pragma once
// The human runner: runs on flat ground, climbs cliff faces, walks up stairs, wades through water,
// is knocked back by balls and picks up cash. Runs in every physics step.

#include <glm/glm.hpp>
#include <string>

#include "race/RacerShape.h"

namespace mr {

class Animator;
class AudioSource;
class GameController;

class ShapeController : public RacerShape {
public:
    Ref<Animator> anim;  // empty when the shape has no animation controller (or it was destroyed)
    Ref<GameController> controller;
    bool IsclimbEnding = false;
    glm::vec3 storedVelocity{0.0f};
    glm::vec3 storedAngularVelocity{0.0f};
    Ref<AudioSource> audio;  // the footstep source; enabled while running on ground
    Ref<GameObject> cashParticleEffect;
    std::string hitCashSound = "coin";
    Ref<GameObject> ballParticleEffect;
    std::string hitballSound = "HitBall";
    bool isHitBackWait = false;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onCollisionEnter(const Collision& collision) override;

private:
    bool isClimb() const;
    void setClimb(bool on);
    void setFootsteps(bool on);
    bool climb_ = false;  // used when the shape has no animation controller
};

}  // namespace mr
