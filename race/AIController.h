#pragma once
// A computer racer's root: one child per shape (no hover board), decisions by the terrain rules
// every half second, progress on its slider and its finish counted into the race's places.
// The AI room adds the leader handicap and the older random mode.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "race/Probe.h"
#include "race/Shapes.h"

namespace mr {

class Collider;
class GameController;
class PlayerController;
class RaceSlider;
class Rigidbody;

class AIController : public Component {
public:
    Ref<GameObject> humanShape, jeepShape, jumpSuiteShape, boatShape, zombieTruckShape, scooterShape,
        ArmyTankShape, SnowBusShape, QuadBikeShape, HeavyBikeShape, hotBalloonShape;
    Ref<PlayerController> player;
    Shapes currentShape = Shapes::Human;
    Ref<GameController> _gameController;
    std::vector<int> indexesToSwitch;
    float ActualDistance = 0.0f;
    glm::vec3 startingPoint{0.0f};
    Ref<RaceSlider> PositionSlider;
    Ref<GameObject> newShapeObject, currentShapeObject;
    LayerMask IgnoreMe = 0;
    Rigidbody* rb = nullptr;
    ProbeHit hitDown, hitForward;
    float TimeToSwitchShape = 0.0f;
    float currDistance = 0.0f;
    float actualTimeToSwitchShape = 0.5f;
    float currrentTimeToSwitchShape = 0.5f;
    bool finished = false;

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
    GameController* gameController();
};

}  // namespace mr
