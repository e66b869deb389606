#pragma once
// The look the flow's screens share: titles that read over any background, buttons and the hidden
// start of an element the flow shows later (the AD badge of a rewarded offer is ui/AdBadge.h).

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/ui/UiBuild.h"
#include "ui/Palette.h"

namespace mr::flowlook {

// Bold, with a dark outline and a drop shadow.
ui::Text& title(GameObject& parent, const std::string& name, const ui::RectDef& rect, const std::string& text,
                float size, glm::vec4 color = palette::kWhite);
ui::Button& button(GameObject& parent, const std::string& name, const ui::RectDef& rect,
                   const std::string& label, glm::vec4 color, std::function<void()> onClick,
                   float fontSize = 60.0f);
// A caption with no face, for the quiet way out beside a panel's main button ("No, thanks").
ui::Button& textButton(GameObject& parent, const std::string& name, const ui::RectDef& rect,
                       const std::string& label, glm::vec4 labelColor, float fontSize,
                       std::function<void()> onClick);
// Deactivates object and hands it back, for a build line that wires it too.
GameObject& hidden(GameObject& object);
// One hidden title per text in a "Headlines" holder; the results show one of them at random.
void headlines(GameObject& panel, std::initializer_list<const char*> texts, glm::vec4 color);

}  // namespace mr::flowlook
