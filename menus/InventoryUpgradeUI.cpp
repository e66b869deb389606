/*
 * Draws the row at once, or, after an upgrade, in two timed steps that end in the plain drawing.
 */
#include "menus/InventoryUpgradeUI.h"

#include "menus/MenuCommon.h"
#include "platform/ui/Text.h"
#include "ui/Shown.h"

namespace mr {

void InventoryUpgradeUI::Show(float v, float add, bool isPurchased, bool upgrade) {
    if (!upgrade) {
        if (ui::Text* t = Value.get()) t->text = shortNumber(v);
        if (ui::Text* t = UpgradeValue.get()) {
            t->text = add > 0.0f ? "+" + shortNumber(add) : "";
            t->gameObject().setActive(isPurchased);
        }
        return;
    }
    // The new value appears with the flash after effectDelay; 1.3 s later the inner Show brings
    // back the gain, with true because an upgraded weapon is owned.
    invoke("UpgradeEffect", effectDelay, [this, v, add] {
        setShown(upgradeEffect, true);
        if (ui::Text* t = Value.get()) t->text = shortNumber(v);
        if (ui::Text* t = UpgradeValue.get()) t->gameObject().setActive(false);
        invoke("UpgradeEffectEnd", kEffectSeconds, [this, v, add] {
            setShown(upgradeEffect, false);
            Show(v, add, true, false);
        });
    });
}

}  // namespace mr
