/*
 * Swaps the shown weapon model and moves its pivot between poses by tween, while the model itself
 * turns with the drag. Pose and turn are kept apart: SetTransform moves the pivot, OnDrag and
 * update rotate currentModel. _dragged, which InventoryUI also writes, holds off the swing back.
 */
#include "menus/InventoryModel.h"

#include <glm/gtc/quaternion.hpp>

#include "menus/InventoryUI.h"
#include "menus/MenuCommon.h"
#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "ui/Shown.h"

namespace mr {

// Without a match for type, currentModel stays empty and the pivot stays visible with no model
// shown.
void InventoryModel::ShowWeapon(WeaponType type, int) {
    setShown(pivot, true);
    setShown(currentModel, false);
    currentModel.reset();
    for (auto& w : weapons) {
        if (w.type != type || !w.model) continue;
        currentModel = w.model;
        if (GameObject* p = pivot.get()) p->transform().setLocalPosition(kShowPosition);
        w.model->setActive(true);
        SetTransform(PoseIdle);
        return;
    }
}

void InventoryModel::SetTransform(int pose) {
    current = pose;
    GameObject* p = pivot.get();
    if (!p) return;
    const MyTransform& to = pose == PoseZoom ? Zoom : pose == PoseUpgrade ? Upgrade : Idle;
    // A pose change can come within the 0.35 s of the last one, so its tweens are stopped first.
    tween::kill(*p);
    tween::localMove(*p, to.Positon, kPoseSeconds).setEase(Ease::InOutBack);
    tween::scale(*p, to.Scale, kPoseSeconds).setEase(Ease::InOutBack);
    tween::localRotate(*p, to.Rotation, kPoseSeconds).setEase(Ease::InOutBack);
}

void InventoryModel::CurrentModel(bool value) {
    if (!currentModel) return;
    if (value) {
        if (GameObject* p = pivot.get()) p->transform().setLocalPosition(kShowPosition);
        SetTransform(PoseIdle);
    }
    currentModel->setActive(value);
    setShown(pivot, value);
}

void InventoryModel::OnUpgrade(int) {
    IsUpgrade = true;
    if (InventoryUI::Instance) InventoryUI::Instance->OnSwipe(true);
}

// A drag of 10 turns the model by -0.4 * 10 = -4 degrees about its own Y axis.
void InventoryModel::OnDrag(float value) {
    if (GameObject* m = currentModel.get())
        m->transform().setLocalRotation(
            m->transform().localRotation() *
            glm::angleAxis(glm::radians(-rotationSpeed * value), glm::vec3(0, 1, 0)));
}

void InventoryModel::OnDrag(bool value) {
    _dragged = value;
    SetTransform(value ? zoomPose() : PoseIdle);
}

void InventoryModel::update() {
    GameObject* m = currentModel.get();
    if (!m || !m->activeInHierarchy() || _dragged) return;
    const glm::vec3 angles = m->transform().localEulerAngles();
    if (glm::dot(angles, angles) < 1e-10f) return;
    // At 60 frames a second t is about 0.033, so each frame covers a thirtieth of the remaining
    // turn; the cap stops a long frame from overshooting.
    const float t = std::min(1.0f, 2.0f * engine().time().deltaTime());
    m->transform().setLocalRotation(glm::slerp(m->transform().localRotation(), glm::quat(1, 0, 0, 0), t));
}

}  // namespace mr
