/*
 * Keeps the camera at a fixed offset from its target, jumping or easing by distance, and turns
 * billboards to the main camera's rotation.
 */
#include "town/TownCamera.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace mr {

void TownCamera::snap() {
    if (!target) return;
    const glm::vec3 at = target->transform().position();
    transform().setPosition(at + offset);
    transform().lookAt(at + glm::vec3(0.0f, 1.0f, 0.0f));
}

void TownCamera::start() {
    snap();
}

void TownCamera::lateUpdate() {
    if (!target) return;
    const glm::vec3 want = target->transform().position() + offset;
    const glm::vec3 now = transform().position();
    // A jump (island travel) snaps; walking eases.
    if (glm::length(want - now) > 20.0f) {
        snap();
        return;
    }
    // The exponential makes easing independent of frame rate: at rate 6, one 1/30 s frame closes
    // 18% of the gap, as two 1/60 s frames do.
    const float k = 1.0f - std::exp(-followRate * engine().time().deltaTime());
    transform().setPosition(now + (want - now) * k);
}

void Billboard::lateUpdate() {
    if (Camera* cam = Camera::main(engine())) transform().setRotation(cam->transform().rotation());
}

}  // namespace mr
