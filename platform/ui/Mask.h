#pragma once
// Clips the element's children to its rectangle (on screen, axis-aligned): scroll views and
// viewports. Children outside it neither draw nor take pointer events.

#include "platform/core/Component.h"

namespace mr::ui {

class Mask : public Component {
public:
    bool showMaskGraphic = true;  // false hides the element's own image but keeps the clip
};

}  // namespace mr::ui
