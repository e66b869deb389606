#pragma once
// Alpha and input switches for a whole subtree (screen fades). At alpha 0 the subtree neither draws
// nor takes pointer events.

#include "platform/core/Component.h"

namespace mr::ui {

// Final, so the walk up from every control finds it by its class id alone.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;    // false greys out and disables selectables below
    bool blocksRaycasts = true;  // false lets pointer events pass through the subtree
    bool ignoreParentGroups = false;
};

}  // namespace mr::ui
