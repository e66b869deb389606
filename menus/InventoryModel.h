#pragma once
// The weapon store's turnable 3D model: one model per weapon type under a pivot that moves
// between three poses (idle, zoomed, upgraded). Drags turn the model; released, it swings back.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "profile/GameData.h"

namespace mr {

class InventoryModel : public Component {
public:
    struct WeaponModel {
        std::string name;
        WeaponType type = WeaponType::Sniper_1;
        Ref<GameObject> model;
    };
    enum Pose { PoseIdle = 0, PoseZoom = 1, PoseUpgrade = 2 };
    static constexpr float kPoseSeconds = 0.35f;
    static constexpr glm::vec3 kShowPosition{0.0f, 1.0f, 0.0f};

    Ref<GameObject> pivot;
    std::vector<WeaponModel> weapons;
    Ref<GameObject> currentModel;
    bool IsUpgrade = false;  // set by the first upgrade, never cleared
    MyTransform Idle, Zoom, Upgrade;
    int current = PoseIdle;
    Ref<GameObject> scopeEffect, clipEffect, damageEffect;
    float rotationSpeed = 0.4f;  // degrees per unit of drag
    bool _dragged = false;

    void ShowWeapon(WeaponType type, int skinIndex = 0);
    void CurrentModel(bool value);
    void OnUpgrade(int upgradeId);
    void OnDrag(float value);
    void OnDrag(bool value);
    void SetTransform(int pose);
    // The pose a zoom goes to: Upgrade once upgraded, else Zoom.
    int zoomPose() const { return IsUpgrade ? PoseUpgrade : PoseZoom; }

    void update() override;
};

}  // namespace mr
