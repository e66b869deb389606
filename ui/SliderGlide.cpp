/*
 * Each late update closes part of the gap to target, so a value set straight on a gliding slider
 * is pulled back.
 */
#include "ui/SliderGlide.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

namespace mr {

void SliderGlide::lateUpdate() {
    auto* slider = gameObject().getComponent<ui::Slider>();
    if (!slider || slider->value() == target) return;
    // At 60 frames a second this is about 0.13 of the gap; the cap stops long frames overshooting.
    const float step = std::min(1.0f, engine().time().deltaTime() * 8.0f);
    const float shown = slider->value() + (target - slider->value()) * step;
    // Snapping within 1e-4 ends the otherwise endless approach.
    slider->setValue(std::abs(target - shown) < 1e-4f ? target : shown, false);
}

void glideSliderTo(ui::Slider& slider, float value) {
    if (auto* glide = slider.gameObject().getComponent<SliderGlide>())
        glide->target = value;
    else
        slider.setValue(value, false);
}

float sliderTarget(const ui::Slider& slider) {
    const auto* glide = slider.gameObject().getComponent<SliderGlide>();
    return glide ? glide->target : slider.value();
}

}  // namespace mr
