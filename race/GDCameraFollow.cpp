/*
 * SetTarget reads the level's environment and animal, picks the matching offset, then places, aims
 * and activates the camera. From then on lateUpdate eases it toward a swaying point around the
 * target. The sway moves the position alone; the rotation stays as SetTarget left it.
 */
#include "race/GDCameraFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "profile/Controller.h"

namespace mr::GD {

int CameraFollow::animalIndexForCard(int card) {
    if (card == 5) return 1;
    if (card == 8) return 2;
    return 0;
}

void CameraFollow::readProfile() {
    Controller* c = Controller::Instance;
    // A controller that belongs to another engine or is already destroyed is ignored, which keeps
    // the previous ids.
    if (!c || &c->engine() != &engine() || c->isDestroyed()) return;
    EnvironmentID = c->selectedEnvironment();
    AnimalIndex = animalIndexForCard(c->getCurrentLevel().Card);
}

void CameraFollow::SetTarget(GameObject* temp) {
    target = temp ? temp->ref() : Ref<GameObject>();
    if (!temp) return;
    readProfile();
    Offset entry;
    if (EnvironmentID >= 0 && EnvironmentID < static_cast<int>(Offsets.size())) {
        entry = Offsets[EnvironmentID];
    } else {
        MR_LOG_WARN(
            "RACE: the intro camera has no offset for environment %d (%zu entries); add one to Offsets",
            EnvironmentID, Offsets.size());
        // The last entry stands in for an unknown environment; with an empty list the offset stays
        // zero and the camera sits on its target.
        if (!Offsets.empty()) entry = Offsets.back();
    }
    Transform& t = transform();
    const Transform& aim = temp->transform();
    offset = entry.Value;
    t.setPosition(aim.position() + offset);
    t.lookAt(aim.position() + aim.up());
    // Only the pitch of the lookAt survives; yaw comes from the entry and roll is cleared. The
    // pitch belongs to the unscaled offset, since the animal adjustments follow.
    t.setLocalEulerAngles({t.localEulerAngles().x, entry.Angle, 0.0f});
    if (AnimalIndex > 0) offset *= 1.5f;
    // Scaling comes before the lift, so for index 2 a height of 2 becomes 3 and then 4.6.
    if (AnimalIndex == 2) offset.y += 1.6f;
    t.setPosition(aim.position() + offset);
    gameObject().setActive(true);
}

void CameraFollow::lateUpdate() {
    if (!target) return;
    const float dt = engine().time().deltaTime();
    // The phase advances half a radian per second, so one full sway takes about 12.6 seconds.
    tempAngle += dt * 0.5f;
    const float s = std::sin(tempAngle);
    const glm::vec3 desired = target->transform().position() + offset + glm::vec3(s / 3.0f, 0.0f, s / 6.0f);
    const glm::vec3 from = transform().position();
    transform().setPosition(from + (desired - from) * std::clamp(dt * smoothSpeed, 0.0f, 1.0f));
}

}  // namespace mr::GD
