/*
 * Keeps a text on an object in a RaceLabel component, which setLabel adds when missing and
 * labelText reads without adding one.
 */
#include "race/RaceWidgets.h"

namespace mr {

void setLabel(GameObject* object, const std::string& text) {
    if (!object) return;
    auto* label = object->getComponent<RaceLabel>();
    if (!label) label = &object->addComponent<RaceLabel>();
    label->text = text;
}

std::string labelText(const GameObject* object) {
    if (!object) return {};
    auto* label = object->getComponent<RaceLabel>();
    return label ? label->text : std::string();
}

}  // namespace mr
