#pragma once
// A customer of a worker building: wanders the island's waypoints, and when its building calls it
// walks there, is served (a gym: at a stay point of its own), adds one unit to the cash store and
// goes back to wandering. A bubble over its head shows what it wants and then that it is happy.

#include <memory>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace mr {

class BuildingWorker;
class WayPoints;

class Customer : public Component {
public:
    float speed = 3.0f;  // units per second
    Ref<WayPoints> CurrentWaypoint;
    std::vector<Ref<GameObject>> BuildingBuyPoint;  // entrance, service point, exit; a gym's stay points
    int BuildingBuyPointIndex = 0;
    float BuildingBuyPointWait = 0.0f;
    float BuildingBuyPointWaitLimit = 3.0f;  // seconds of service
    bool IsCalledTowardsBuilding = false;
    Ref<Animator> anim;               // bools Looking and HandPick
    Ref<GameObject> ExpressionImage;  // the bubble
    Ref<MeshRenderer> ExpressionImageIcon;
    std::shared_ptr<Material> StuffNeededSprite, HappySprite;
    Ref<BuildingWorker> Building;
    Ref<GameObject> CarryingObj;
    std::vector<Ref<GameObject>> ObjectsTOHide;
    int GymStayPointIndex = 0;

    static constexpr float kTurnSeconds = 0.5f;

    // Turns to face a world point over half a second (about the world up axis).
    void FaceTowards(glm::vec3 point);
    // Shows the bubble with an icon.
    void ShowBubble(const std::shared_ptr<Material>& icon);

    void start() override;
    void update() override;

private:
    void lookUpIcon();
    void setIcon(const std::shared_ptr<Material>& icon);
    bool moveTowards(glm::vec3 target, float dt);
    void rotateTowards(glm::quat target);
    void turnStep(float dt);
    void wander(float dt);
    void gymVisit(float dt);
    void shopVisit(float dt);
    void serviceEnd();
    void setParts(bool shown);
    void setBool(const char* name, bool value);
    void faceWaypoint();

    glm::quat turnTarget_{1.0f, 0.0f, 0.0f, 0.0f};
    float turnLeft_ = 0.0f;
};

}  // namespace mr
