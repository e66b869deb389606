#pragma once
// One stat row of the weapon store: the value and, for an owned weapon, the gain of the next upgrade.
// After an upgrade the row flashes its effect and shows the new value.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

namespace ui {
class Text;
}

class InventoryUpgradeUI : public Component {
public:
    static constexpr float kEffectSeconds = 1.3f;

    Ref<ui::Text> Value;
    Ref<ui::Text> UpgradeValue;  // the gain, "+5"
    Ref<GameObject> upgradeEffect;
    float effectDelay = 0.0f;  // seconds

    void Show(float v, float add, bool isPurchased, bool upgrade);
};

}  // namespace mr
