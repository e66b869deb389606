#pragma once
// The walking character of the island town: joystick deflection to velocity and facing, walk and
// run, the three islands and their buttons, cash collection at worker buildings, and the two
// rewarded speed boosts of 120 s.

#include <array>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "town/ValueInterpolater.h"

namespace mr {

class BuildingWorker;
class LevelManager;

class Player : public Component {
public:
    enum class PlayerState { Idle = 0, Moving = 1 };

    static inline Player* Instance = nullptr;

    float _moveSpeed = 6.0f;   // units per second at full deflection
    float _turnSpeed = 12.0f;  // slerp factor per second
    float _sellTime = 0.08f;   // seconds between two collected units
    Ref<ParticleSystem> _cashCollectionParticle;
    Ref<GameObject> _cashParticleTarget;
    bool _isMoving = false;
    glm::vec3 _movePosition{0.0f};
    Ref<Rigidbody> _ridigbody;
    Ref<Animator> _animator;
    Ref<GameObject> _model;
    PlayerState _state = PlayerState::Idle;
    bool _collectCash = false;
    Ref<GameObject> IslandGreenBtn, IslandDesertBtn, IslandSnowBtn;
    Ref<GameObject> StartDialougePanel;
    Ref<GameObject> ExitButton;
    Ref<AudioSource> _audioSourceDescend;  // spending
    Ref<AudioSource> _audioSourceAscend;   // collecting
    Ref<GameObject> IslandGreenPos, IslandDesertPos, IslandSnowPos;
    Ref<LevelManager> _levelManager;
    int CurrentIsland = 0;
    int RollingShoesSpeed = 10;
    int SkateboardSpeed = 10;
    int NormalSpeed = 6;
    std::array<Ref<GameObject>, 2> shoes;
    Ref<GameObject> SkateBoard;
    Ref<GameObject> Timer;
    Ref<ui::Text> Timertxt;
    float SpeedTimer = 0.0f;
    ValueInterpolater _interpolater{120.0f, 1.0f};
    Ref<GameObject> lastSpeedTaken;

    // Called every frame of a drag with the joystick deflection.
    void Move(glm::vec3 newPosition);
    void MoveToIsland(int targetIsland);
    void updateIsland();
    void OnClickRollingShoesBtn();
    void OnClickSkateBoardBtn();
    void SetToNormalSpeed();
    // The first-visit dialogue's button: input and the exit come back.
    void OnClickStartDialougeBtn();

    // The spending and collecting sounds, switched on and off.
    void setSpendingSound(bool on);
    void setCollectingSound(bool on);
    // Collection routines running now, for the automation driver and tests.
    int collectionRoutines() const { return collecting_; }

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    void onDestroy() override;

private:
    void placeOnIsland(bool move);
    void refreshButtons();
    void movementAnimation(float strength);
    void stopAnimation();
    void startCollection(Collider& trigger, BuildingWorker& worker);
    void stopCollection();
    Routine collect(Ref<BuildingWorker> worker);
    void grantBoost(bool skateboard);
    int collecting_ = 0;
};

// Unity-style approximate equality: within a millionth of the larger magnitude.
bool approximately(float a, float b);

}  // namespace mr
