/*
 * Gives the flow's panels one shared set of building blocks, each a thin wrapper that fixes the
 * styling and leaves place, text and colour to the caller. The helpers return the element they
 * made, so a build line can go on to wire it; headlines returns nothing, as its titles are reached
 * through their holder.
 */
#include "flow/FlowLook.h"

#include "ui/OutlinedText.h"

namespace mr::flowlook {

using ui::RectDef;

ui::Text& title(GameObject& parent, const std::string& name, const RectDef& rect, const std::string& text,
                float size, glm::vec4 color) {
    return outlinedText(
        parent, name, rect, text, size, color,
        {.outline = ui::rgba(0x0B1530C0), .shadow = ui::rgba(0x00000070), .shadowOffset = {0.0f, -6.0f}});
}

// The corner radius follows the rect's height, so a button 150 high gets 48. That needs a rect
// with a real height of its own, not one that takes its height from its anchors.
ui::Button& button(GameObject& parent, const std::string& name, const RectDef& rect, const std::string& label,
                   glm::vec4 color, std::function<void()> onClick, float fontSize) {
    return ui::createButton(parent, name, rect,
                            {.label = label,
                             .color = color,
                             .fontSize = fontSize,
                             .cornerRadius = rect.size.y * 0.32f,
                             .onClick = std::move(onClick)});
}

ui::Button& textButton(GameObject& parent, const std::string& name, const RectDef& rect,
                       const std::string& label, glm::vec4 labelColor, float fontSize,
                       std::function<void()> onClick) {
    // The face is fully transparent and the raised edge is off, since an edge without a face would
    // float under the caption.
    return ui::createButton(parent, name, rect,
                            {.label = label,
                             .color = glm::vec4(0.0f),
                             .labelColor = labelColor,
                             .fontSize = fontSize,
                             .raisedEdge = false,
                             .onClick = std::move(onClick)});
}

GameObject& hidden(GameObject& object) {
    object.setActive(false);
    return object;
}

void headlines(GameObject& panel, std::initializer_list<const char*> texts, glm::vec4 color) {
    // The titles fill the same holder and so lie on top of one another; showing two at once would
    // overprint them. Each text is also its object's name.
    GameObject& holder =
        ui::createElement(panel, "Headlines", {.position = {0.0f, 600.0f}, .size = {1000.0f, 200.0f}});
    for (const char* t : texts) hidden(title(holder, t, RectDef::fill(), t, 140.0f, color).gameObject());
}

}  // namespace mr::flowlook
