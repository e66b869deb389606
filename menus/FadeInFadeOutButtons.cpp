/*
 * Makes images and labels flicker into view each time the object is enabled. awake records the
 * graphics with their colours, onEnable hides them, and the flicker routine steps through kAlphas.
 */
#include "menus/FadeInFadeOutButtons.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mr {

void FadeInFadeOutButtons::awake() {
    for (auto* i : gameObject().getComponentsInChildren<ui::Image>(true)) {
        images.push_back(refOf<ui::Graphic>(i));
        imageColors.push_back(i->color);
    }
    for (auto* t : gameObject().getComponentsInChildren<ui::Text>(true)) {
        texts.push_back(refOf<ui::Graphic>(t));
        textColors.push_back(t->color);
    }
}

// Colours pair with graphics by index. Only the recorded RGB is reused: a graphic authored at
// alpha 0.5 also ends at 1.0, the last entry of kAlphas.
void FadeInFadeOutButtons::setAlpha(float a) {
    for (size_t i = 0; i < images.size(); ++i)
        if (ui::Graphic* g = images[i].get()) g->color = glm::vec4(glm::vec3(imageColors[i]), a);
    for (size_t i = 0; i < texts.size(); ++i)
        if (ui::Graphic* g = texts[i].get()) g->color = glm::vec4(glm::vec3(textColors[i]), a);
}

void FadeInFadeOutButtons::onEnable() {
    setAlpha(0.0f);
    startRoutine(flicker());
}

Routine FadeInFadeOutButtons::flicker() {
    for (float a : kAlphas) {
        co_await wait(engine().random().range(0.0f, 0.1f));
        setAlpha(a);
    }
}

}  // namespace mr
