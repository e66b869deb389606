#include "sound/VibrationController.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"

namespace mr {

namespace {
const char* const kShakeId = "vibration-shake";
}

Vibrator& Vibrator::of(Engine& engine) {
    if (auto* v = engine.system<Vibrator>()) return *v;
    return engine.addSystem<Vibrator>(engine);
}

void Vibrator::vibrate(long long milliseconds) {
    MR_LOG_INFO("VIBRATION: vibrate %lld ms", milliseconds);
    requests_.push_back(milliseconds);
    // Long enough to see, short enough not to disturb a tap that follows.
    shake(std::clamp(static_cast<float>(milliseconds) / 1000.0f * 8.0f, 0.05f, 0.4f));
}

void Vibrator::shake(float seconds) {
    // The UI pass owns each canvas object's own scale, so the wobble goes on the canvas's children.
    engine_.tweens().killById(kShakeId, true);
    for (ui::Canvas* canvas : engine_.findObjectsOfType<ui::Canvas>()) {
        GameObject& root = canvas->gameObject();
        if (root.parent() && root.parent()->getComponentInParent<ui::Canvas>()) continue;  // nested canvas
        for (const auto& child : root.children())
            if (child->activeSelf())
                tween::punchScale(*child, glm::vec3(0.012f), seconds, 6).setUpdate(true).setId(kShakeId);
    }
}

void VibrationController::PerformVibration() {
    Vibrate(engine(), 10);
}

void VibrationController::Vibrate(Engine& engine, int milliseconds) {
    Vibrator::of(engine).vibrate(milliseconds);
}

}  // namespace mr
