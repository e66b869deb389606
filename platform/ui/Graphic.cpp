#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace mr::ui {

RectTransform* Graphic::rectTransform() const {
    return getComponent<RectTransform>();
}

}  // namespace mr::ui
