#pragma once
// Touch drags on the weapon model's area become turns of the model.

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

namespace mr {

class InventoryDrag : public Component, public ui::DragHandler {
public:
    void onBeginDrag(const ui::PointerEvent& e) override;
    void onDrag(const ui::PointerEvent& e) override;
    void onEndDrag(const ui::PointerEvent& e) override;
    bool acceptsDrag() const override { return isActiveAndEnabled(); }
};

}  // namespace mr
