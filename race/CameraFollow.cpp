#include "race/CameraFollow.h"

#include "platform/core/Engine.h"
#include "race/SmoothDamp.h"

namespace mr {

void CameraFollow::start() { engine().time().setTargetFrameRate(60); }

void CameraFollow::lateUpdate() {
    if (!isFollowing || !target) return;
    targetPosition = target->transform().position() + offset;
    transform().setPosition(
        smoothDamp(transform().position(), targetPosition, velocity, smoothTime, engine().time().deltaTime()));
}

namespace GD {
void CameraFollow::SetTarget(GameObject* temp) {
    target = temp ? temp->ref() : Ref<GameObject>();
    gameObject().setActive(true);
    lateUpdate();
}

void CameraFollow::lateUpdate() {
    if (!target) return;
    glm::vec3 t = target->transform().position();
    transform().setPosition(t + offset);
    transform().lookAt(t + glm::vec3(0, 1, 0));
}
}  // namespace GD

}  // namespace mr
