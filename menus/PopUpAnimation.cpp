/*
 * Mirrors the object's x scale over flipDuration each time it is enabled.
 */
#include "menus/PopUpAnimation.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace mr {

void PopUpAnimation::onEnable() {
    // Read anew on each activation, so after a finished flip from x 1 to -1 the next one runs back
    // to 1.
    originalScale = transform().localScale();
    isFlipping = true;
    startRoutine(flip());
}

Routine PopUpAnimation::flip() {
    const glm::vec3 from = transform().localScale();
    const glm::vec3 to{-originalScale.x, originalScale.y, originalScale.z};
    float elapsed = 0.0f;
    while (elapsed < flipDuration) {
        elapsed = std::min(flipDuration, elapsed + engine().time().deltaTime());
        const float t = flipDuration > 0.0f ? elapsed / flipDuration : 1.0f;
        transform().setLocalScale(from + (to - from) * t);
        co_await nextFrame();
    }
    transform().setLocalScale(to);
    isFlipping = false;
}

}  // namespace mr
