/*
 * Turns pointer presses and the interactable state into a tint and a scale. The pointer handlers
 * only flip pressed_; lateUpdate() rechecks interactability, picks the goals and eases the graphic
 * and the RectTransform towards them, so changes in a canvas group above show up without any
 * notification.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace mr::ui {

// Climbs from this object to the root. A disabled group has no say, and ignoreParentGroups ends
// the climb only after that group's own switch was checked.
bool Selectable::isInteractable() const {
    if (!interactable) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        const auto* g = o->getComponent<CanvasGroup>();
        if (!g || !g->enabled()) continue;
        if (!g->interactable) return false;
        if (g->ignoreParentGroups) break;
    }
    return true;
}

void Selectable::awake() {
    if (!targetGraphic) targetGraphic = refOf(getComponent<Graphic>());
}

glm::vec4 Selectable::targetTint(bool interactable) const {
    if (!interactable) return colors.disabled;
    return pressed_ ? colors.pressed : colors.normal;
}

// A control shown already disabled starts grey instead of fading to it.
void Selectable::onEnable() {
    if (Graphic* g = targetGraphic.get()) g->transitionTint = targetTint(isInteractable());
}

void Selectable::onDisable() {
    pressed_ = false;
    if (auto* rt = getComponent<RectTransform>()) rt->feedbackScale = 1.0f;
}

void Selectable::onPointerDown(const PointerEvent&) {
    if (isInteractable()) pressed_ = true;
}

void Selectable::onPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void Selectable::lateUpdate() {
    const bool canPress = isInteractable();
    // A control switched off in mid-press loses the press and doesn't regain it when switched on
    // again.
    if (!canPress) pressed_ = false;
    const glm::vec4 target = targetTint(canPress);
    const float dt = engine().time().unscaledDeltaTime();
    // Exponential approach: within 5 % of the target after fadeSeconds.
    const float k = colors.fadeSeconds > 0.0f ? 1.0f - std::exp(-3.0f * dt / colors.fadeSeconds) : 1.0f;
    if (Graphic* g = targetGraphic.get()) g->transitionTint += (target - g->transitionTint) * k;
    if (auto* rt = getComponent<RectTransform>()) {
        const float goal = pressed_ ? pressedScale : 1.0f;
        // Closes half the gap per frame at 60 frames per second; the cap stops long frames from
        // overshooting.
        rt->feedbackScale += (goal - rt->feedbackScale) * std::min(1.0f, dt * 30.0f);
        if (std::abs(rt->feedbackScale - goal) < 1e-3f) rt->feedbackScale = goal;
    }
}

}  // namespace mr::ui
