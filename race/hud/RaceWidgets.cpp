/*
 * Keeps an object's label text in a RaceLabel, so labelText can read it back even where no
 * ui::Text shows it; a null object is skipped and reads as empty.
 */
#include "race/hud/RaceWidgets.h"

#include "platform/ui/Text.h"

namespace mr {

void setLabel(GameObject* object, const std::string& text) {
    if (!object) return;
    auto* label = object->getComponent<RaceLabel>();
    if (!label) label = &object->addComponent<RaceLabel>();
    label->text = text;
    if (auto* shown = object->getComponent<ui::Text>()) shown->text = text;
}

std::string labelText(const GameObject* object) {
    if (!object) return {};
    auto* label = object->getComponent<RaceLabel>();
    return label ? label->text : std::string();
}

}  // namespace mr
