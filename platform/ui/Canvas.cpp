/*
 * Converts between window pixels and canvas units. The reserved strip comes off the window height
 * first, and both the scale and the canvas size work from what remains, so the two agree. Enabling
 * a canvas registers it with UiSystem and disabling takes it out again.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace mr::ui {

float Canvas::scaleFactor() const {
    const Screen& s = engine().screen();
    if (s.width <= 0 || s.height <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1.0f;
    const float logW = std::log2(s.width / referenceResolution.x);
    // Scaled to the part of the window it may use, so a layout shrinks to fit above a banner
    // instead of squeezing its rows into each other.
    const float height = static_cast<float>(s.height) - reservedBottomPixels();
    if (height <= 0.0f) return 1.0f;
    if (expand) return std::min(s.width / referenceResolution.x, height / referenceResolution.y);
    const float logH = std::log2(height / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 2160x1920 window on a 1080x1920 reference has logarithms 1 and 0; a match of 0.5 gives
    // exp2(0.5), about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

glm::vec2 Canvas::size() const {
    const Screen& s = engine().screen();
    return glm::vec2(static_cast<float>(s.width), static_cast<float>(s.height) - reservedBottomPixels()) /
           scaleFactor();
}

float Canvas::reservedBottomPixels() const {
    if (ignoreReservedArea) return 0.0f;
    const UiSystem* ui = engine().system<UiSystem>();
    if (!ui) return 0.0f;
    const float h = static_cast<float>(engine().screen().height);
    // The reserve is a fraction of the window height, at most half: 0.1 of 1920 is 192 pixels.
    return std::clamp(ui->bottomReserved, 0.0f, 0.5f) * h;
}

void Canvas::onEnable() {
    UiSystem::of(engine()).addCanvas(*this);
}
void Canvas::onDisable() {
    UiSystem::of(engine()).removeCanvas(*this);
}

}  // namespace mr::ui
