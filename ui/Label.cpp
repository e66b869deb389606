/*
 * Reads and writes the caption of an object, whether its text component sits on the object itself
 * or on a child.
 */
#include "ui/Label.h"

#include "platform/ui/Text.h"

namespace mr {

namespace {
ui::Text* findText(const GameObject* object) {
    if (!object) return nullptr;
    // The object's own text wins over a child's.
    if (auto* t = object->getComponent<ui::Text>()) return t;
    return object->getComponentInChildren<ui::Text>(true);
}
}  // namespace

void setLabel(GameObject* object, const std::string& text) {
    if (!object) return;
    ui::Text* label = findText(object);
    if (!label) {
        label = &object->addComponent<ui::Text>();
        // A label made here must not catch taps meant for the control.
        label->raycastTarget = false;
    }
    label->text = text;
}

std::string labelOf(const GameObject* object) {
    ui::Text* label = findText(object);
    // An object without a label reads the same as one with an empty label.
    return label ? label->text : std::string();
}

}  // namespace mr
