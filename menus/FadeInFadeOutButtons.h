#pragma once
// A flicker on activation: every image and label below flashes through a few alphas, then stays
// fully visible.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"

namespace mr {

namespace ui {
class Graphic;
}

class FadeInFadeOutButtons : public Component {
public:
    static constexpr float kAlphas[] = {0.1f, 0.5f, 0.2f, 0.75f, 0.0f, 1.0f};

    std::vector<Ref<ui::Graphic>> images;  // images and labels below, this object included
    std::vector<Ref<ui::Graphic>> texts;
    std::vector<glm::vec4> imageColors;  // recorded at creation
    std::vector<glm::vec4> textColors;

    void awake() override;
    void onEnable() override;

private:
    void setAlpha(float a);
    Routine flicker();
};

}  // namespace mr
