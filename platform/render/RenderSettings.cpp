/*
 * Finds or creates the engine's render settings and works out the linear fog amount.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>

namespace mr {

RenderSettings& RenderSettings::of(Engine& engine) {
    if (auto* s = engine.system<RenderSettings>()) return *s;
    return engine.addSystem<RenderSettings>();
}

float RenderSettings::fogFactor(float distance) const {
    if (!fog) return 0.0f;
    // An empty or reversed range becomes a hard step at fogEnd, so the division below has a
    // positive divisor.
    if (fogEnd <= fogStart) return distance >= fogEnd ? 1.0f : 0.0f;
    return std::clamp((distance - fogStart) / (fogEnd - fogStart), 0.0f, 1.0f);
}

}  // namespace mr
