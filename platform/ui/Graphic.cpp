/*
 * Looks up the RectTransform on each call and falls back to a default rectangle without one.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace mr::ui {

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

Rect Graphic::localBounds() {
    const RectTransform* rt = rectTransform();
    return rt ? rt->rect() : Rect{};
}

}  // namespace mr::ui
