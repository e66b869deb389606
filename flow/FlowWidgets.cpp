/*
 * Reaches screen objects through references that may be empty; label reads and writes share one
 * text lookup.
 */
#include "flow/FlowWidgets.h"

#include "platform/ui/Text.h"

namespace mr {

namespace {
ui::Text* findText(GameObject* object) {
    if (!object) return nullptr;
    // Text on the object itself wins over text below it.
    if (auto* t = object->getComponent<ui::Text>()) return t;
    return object->getComponentInChildren<ui::Text>(true);
}
}  // namespace

void setLabel(const Ref<GameObject>& object, const std::string& text) {
    if (ui::Text* label = findText(object.get())) label->text = text;
}

std::string labelOf(const Ref<GameObject>& object) {
    ui::Text* label = findText(object.get());
    // A missing label and a blank one both read as empty.
    return label ? label->text : std::string();
}

void setActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.get()) o->setActive(active);
}

}  // namespace mr
