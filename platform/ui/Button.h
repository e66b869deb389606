#pragma once
// A control that calls its listeners when tapped:  button.onClick.addListener([&] { ... });

#include "platform/ui/Selectable.h"
#include "platform/ui/UiTypes.h"

namespace mr::ui {

class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;
    void onPointerClick(const PointerEvent&) override {
        if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
    }
};

}  // namespace mr::ui
