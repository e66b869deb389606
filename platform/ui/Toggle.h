#pragma once
// An on/off control: a tap flips isOn, shows or hides its check graphic and tells the listeners.

#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTypes.h"

namespace mr::ui {

class Toggle : public Selectable, public PointerClickHandler {
public:
    Ref<GameObject> checkmark;  // shown while on
    UiEvent<bool> onValueChanged;

    bool isOn() const { return on_; }
    void setIsOn(bool on, bool notify = true) {
        const bool changed = on != on_;
        on_ = on;
        if (GameObject* c = checkmark.get()) c->setActive(on_);
        if (changed && notify) onValueChanged.invoke(on_);
    }
    void onPointerClick(const PointerEvent&) override {
        if (isActiveAndEnabled() && isInteractable()) setIsOn(!on_);
    }

private:
    bool on_ = false;
};

}  // namespace mr::ui
