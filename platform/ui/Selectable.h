#pragma once
// Base of the controls a finger presses (button, slider, toggle): the interactable switch, a colour
// tint on the target graphic for pressed and disabled, and a small press scale.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace mr::ui {

struct ColorBlock {
    glm::vec4 normal{1.0f};
    glm::vec4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float fadeSeconds = 0.1f;
};

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // the graphic on this object when not set
    ColorBlock colors;
    float pressedScale = 0.94f;  // 1 turns the press scale off

    // interactable, and no canvas group above says otherwise.
    bool isInteractable() const;
    bool isPressed() const { return pressed_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;

private:
    glm::vec4 targetTint(bool interactable) const;
    bool pressed_ = false;
};

}  // namespace mr::ui
