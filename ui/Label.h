#pragma once
// The one way game code writes and reads a label: the ui::Text on the object, or the first one
// below it (a button's caption). An object with no label gets one of its own, so code that writes
// a bare object (a headless scene) still keeps what it wrote. Null objects are skipped.

#include <string>

#include "platform/core/GameObject.h"

namespace mr {

void setLabel(GameObject* object, const std::string& text);
inline void setLabel(const Ref<GameObject>& object, const std::string& text) {
    setLabel(object.get(), text);
}
// The label's text with its markup, or "" when there is none.
std::string labelOf(const GameObject* object);
inline std::string labelOf(const Ref<GameObject>& object) {
    return labelOf(object.get());
}

}  // namespace mr
