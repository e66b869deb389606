/*
 * Passes drags to InventoryUI::Instance while this component is enabled: begin and end choose the
 * bool OnSwipe (zoom in or out), movement the float one, with delta.x.
 */
#include "menus/InventoryDrag.h"

#include "menus/InventoryUI.h"

namespace mr {

void InventoryDrag::onBeginDrag(const ui::PointerEvent&) {
    if (isActiveAndEnabled() && InventoryUI::Instance) InventoryUI::Instance->OnSwipe(true);
}

void InventoryDrag::onDrag(const ui::PointerEvent& e) {
    if (isActiveAndEnabled() && InventoryUI::Instance) InventoryUI::Instance->OnSwipe(e.delta.x);
}

void InventoryDrag::onEndDrag(const ui::PointerEvent&) {
    if (isActiveAndEnabled() && InventoryUI::Instance) InventoryUI::Instance->OnSwipe(false);
}

}  // namespace mr
