#pragma once
// The hover board. HoverBoardController skims the terrain on its own after the rewarded boost,
// hopping over anything in its way; on bonus levels hoverBoardSwipeController steers it instead.

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "race/RacerShape.h"

namespace mr {

class CameraFollow;
class GameController;
class Material;
class MeshRenderer;

class HoverBoardController : public RacerShape {
public:
    Ref<GameController> controller;
    glm::vec3 storedVelocity{0.0f};
    glm::vec3 storedAngularVelocity{0.0f};
    Ref<GameObject> cam;
    Ref<GameObject> cashAnimationPrefab;  // the flying cash icon, copied per pickup
    std::string hitCashSound = "coin";
    bool isBonusLevel = false;

    void destroyCash(GameObject* obj);

    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void onTriggerEnter(Collider& other) override;

private:
    void pickUpCash(GameObject& cashObject);
};

class hoverBoardSwipeController : public Component {
public:
    Ref<GameObject> HoverBoard;
    Ref<GameController> controller;
    Ref<CameraFollow> mainCamera;
    float minimumXBound = -3.0f;
    float maximumXBound = 3.0f;
    Ref<GameObject> canvasHint;
    Ref<MeshRenderer> character;  // the rider
    Ref<MeshRenderer> Board;
    std::shared_ptr<Material> charMat, boardMat;
    bool isHintGiven = false;
    glm::vec3 cameraOffset{0.0f, 4.0f, -7.0f};
    glm::vec3 cameraRotation{20.0f, 0.0f, 0.0f};
    Rigidbody* rb = nullptr;
    // Steering value per pixel of horizontal drag in one frame.
    float steerPerPixel = 0.05f;
    // Set by tests and the automation driver instead of a real drag; used once, then cleared.
    float injectedSteer = 0.0f;

    void start() override;
    void fixedUpdate() override;

    // One steering step: the local move for steering value a over dt seconds.
    static glm::vec3 steerStep(float a, float localX, float minX, float maxX, float dt);
};

}  // namespace mr
