#pragma once
// Drives the player's racer: shape switches, progress along the track, hand hints when stuck, the
// ad balloon, the rewarded hover-board boost and the finish.

#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/schedule/Routine.h"
#include "race/Probe.h"
#include "race/Shapes.h"

namespace mr {

namespace ui {
class Slider;
}

class CameraFollow;
struct Material;
class Collider;
class GameController;
class Rigidbody;
class ShapeShiftButtons;

class PlayerController : public Component {
public:
    Ref<GameObject> humanShape, jeepShape, jumpSuiteShape, boatShape, zombieTruckShape, scooterShape,
        ArmyTankShape, SnowBusShape, QuadBikeShape, HeavyBikeShape, hotBalloonShape, hoverBoard;

    Ref<CameraFollow> cam;
    Ref<ShapeShiftButtons> shapeShiftButtons;
    Ref<GameObject> adBalloon;
    Rigidbody* rb = nullptr;
    std::vector<float> animSpeeds = std::vector<float>(kShapeCount, 1.0f);
    Shapes currentShape = Shapes::Human;
    Ref<GameController> _gameController;
    float ActualDistance = 0.0f;
    glm::vec3 startingPoint{0.0f};
    Ref<ui::Slider> PositionSlider;
    std::shared_ptr<Material> MountainsMat;  // tinted by the environment variant
    std::vector<int> indexesToSwitch;
    std::vector<Ref<GameObject>> handTutorialsObjs;
    glm::vec3 ballonOffset{0.0f, -0.16f, 6.0f};
    Ref<GameObject> newShapeObject;
    Ref<GameObject> currentShapeObject;
    LayerMask IgnoreMe = 0;
    ProbeHit hitDown, hitForward;
    bool isSwitching = false;
    float currDistance = 0.0f;
    float updateDistanceTime = 0.0f;
    float timeToHint = 0.0f;
    float timeToHideHint = 0.0f;
    float maxTimeToHint = 5.0f;
    float maxTimeToHideHint = 4.0f;
    bool IsHintHidden = true;

    // The physics step length while the given shape is the player's active one.
    static float stepFor(Shapes shape);

    // Starts a switch to Shapes value index; false when refused (same shape, or a switch under way).
    bool SwitchShape(int index);
    void SetIsGamePaused(bool val);
    void OnLevelSelection(Collider* other);
    void DeactivateObject();
    void SwitchToSuperSpeed(GameObject* button);
    Routine BallonInAndOut();
    void setBalloonOffset(float targetBalloon);
    bool checkIfShapeAvailabe(int checkShape) const;
    void ShowHint(int shapeIndex);
    void HideHints();

    // The shape object for a Shapes value (null for None or an unset one).
    GameObject* shapeObject(Shapes s) const;
    // Seconds the pending switch waits for the leave animation (the last one requested).
    float lastSwitchWait() const { return lastSwitchWait_; }

    void awake() override;
    void start() override;
    void lateUpdate() override;

private:
    void completeSwitch();
    void updateProgress();
    void updateHints();
    GameController* gameController();
    float lastSwitchWait_ = 0.0f;
};

}  // namespace mr
