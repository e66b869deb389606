#pragma once
// A computer racer's root: one child per shape (no hover board). It decides when and to which
// shape to switch (by the terrain rules with a handicap while it leads, or at random when the
// remote flag IsNewAI is off), reports its progress on its HUD slider and counts its finish into
// the race's places.

#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "race/Probe.h"
#include "race/Shapes.h"

namespace mr {

namespace ui {
class Slider;
}

class Collider;
class GameController;
class PlayerController;
class Rigidbody;

class AIController : public Component {
public:
    Ref<GameObject> humanShape, jeepShape, jumpSuiteShape, boatShape, zombieTruckShape, scooterShape,
        ArmyTankShape, SnowBusShape, QuadBikeShape, HeavyBikeShape, hotBalloonShape;
    Ref<PlayerController> player;
    std::vector<float> animSpeeds = std::vector<float>(kShapeCount, 1.0f);  // not used by the switch
    Shapes currentShape = Shapes::Human;
    Ref<GameController> _gameController;
    std::vector<int> indexesToSwitch;
    float ActualDistance = 0.0f;
    glm::vec3 startingPoint{0.0f};
    Ref<ui::Slider> PositionSlider;
    Ref<GameObject> newShapeObject, currentShapeObject;
    LayerMask IgnoreMe = 0;
    Rigidbody* rb = nullptr;
    ProbeHit hitDown, hitForward;
    float TimeToSwitchShape = 0.0f;       // seconds since the last decision
    float delayTimeToSwitchShape = 0.0f;  // seconds toward the leader's random switch
    float currDistance = 0.0f;
    float actualTimeToSwitchShape = 0.5f;    // decision interval while the player leads
    float currrentTimeToSwitchShape = 0.5f;  // decision interval in force
    bool finished = false;                   // crossed the finish

    void SwitchShape(int index);
    void SetIsGamePaused(bool val);
    void OnLevelSelection(Collider* other);
    void DeactivateObject();
    bool checkIfShapeAvailabe(int checkShape) const;
    GameObject* shapeObject(Shapes s) const;

    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;

private:
    void completeSwitch();
    void decideByRules(bool paused);
    void decideAtRandom(bool paused);
    void switchToRandomOffered();
    std::optional<Shapes> ruleShape();
    GameController* gameController();
    // Time the active shape has gone without moving kStillDistance (and not back down the
    // track); a vehicle on its side or its roof, or nosed into a face its probe does not reach,
    // sets a velocity but goes nowhere.
    void trackProgress(bool paused);
    bool standingStill() const { return stillFor_ >= kStillSeconds; }
    static constexpr float kStillDistance = 0.5f;
    static constexpr float kStillSeconds = 1.5f;
    glm::vec3 progressMark_{0.0f};
    float stillFor_ = 0.0f;
    // A switch asked for before the last one completed leaves from the shape on show, not from
    // the one never shown (whose object still stands where it was last used, often the start).
    bool completionPending_ = false;
};

}  // namespace mr
