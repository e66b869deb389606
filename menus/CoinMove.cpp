/*
 * Flies a coin to a UI target along a straight line with a sideways swing. SetPosition places the
 * element in canvas coordinates; SetCoinsMove then replaces start and end with world positions and
 * starts flight, which moves the coin once a frame and ends with OnComplete.
 */
#include "menus/CoinMove.h"

#include <algorithm>

#include "menus/UIScreenHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace mr {

void CoinMove::SetPosition(glm::vec3 startWorld, glm::vec3 targetWorld) {
    rectTransform = refOf(getComponent<ui::RectTransform>());
    glm::vec2 from{startWorld}, to{targetWorld};
    if (UIScreenHandler* handler = UIScreenHandler::Instance) {
        from = handler->GetCanvasPositoin(startWorld);
        to = handler->GetCanvasPositoin(targetWorld);
    }
    start = {from, 0.0f};
    end = {to, 0.0f};
    if (ui::RectTransform* rt = rectTransform.get()) rt->anchoredPosition = from;
}

void CoinMove::SetCoinsMove(glm::vec3 startWorld, ui::RectTransform& target) {
    OnStart.invoke();
    targetRectTransform = refOf(&target);
    start = startWorld;
    const glm::vec2 half = target.size() * 0.5f;
    end = target.transform().position() + glm::vec3(half, 0.0f);
    // One flight at a time: a restart ends the running one before it reaches OnComplete.
    if (flightRoutine) stopRoutine(flightRoutine);
    flightRoutine = startRoutine(flight());
}

Routine CoinMove::flight() {
    float elapsed = 0.0f;
    while (true) {
        elapsed += engine().time().deltaTime();
        const float u = elapsed / kFlightSeconds;
        // With the default curve, u = 0.5 gives 1 and the full swing; u = 1.02 gives about -0.08,
        // clamped to 0, so the last step lands on the target.
        const float c = std::clamp(animationCurve ? animationCurve(u) : 0.0f, 0.0f, 1.0f);
        const float p = std::clamp(u, 0.0f, 1.0f);
        glm::vec3 target = end;
        // Read every frame to follow a moving target; end serves once the target is gone.
        if (ui::RectTransform* t = targetRectTransform.get()) target = t->transform().position();
        const glm::vec3 at = start + p * (target - start);
        transform().setPosition({at.x + c * kSwing * static_cast<float>(directionFactor), at.y, at.z});
        if (elapsed > kFlightSeconds) break;
        co_await nextFrame();
    }
    flightRoutine = 0;
    OnComplete.invoke();
}

}  // namespace mr
