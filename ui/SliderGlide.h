#pragma once
// Eases the slider on the same object toward the value the game last gave it: a value that arrives
// once a second (a racer's progress) glides there over a fraction of a second instead of jumping.

#include "platform/core/Component.h"

namespace mr {

namespace ui {
class Slider;
}

class SliderGlide : public Component {
public:
    float target = 0.0f;
    void lateUpdate() override;
};

// Gives the slider a new value: its glide's target when it glides, else the value itself.
void glideSliderTo(ui::Slider& slider, float value);
// The value the slider was last given (where it is gliding to).
float sliderTarget(const ui::Slider& slider);

}  // namespace mr
