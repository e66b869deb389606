/*
 * Maps a size, colour and halo onto one text description and leaves the building to
 * ui::createText.
 */
#include "ui/OutlinedText.h"

namespace mr {

ui::Text& outlinedText(GameObject& parent, const std::string& name, const ui::RectDef& rect,
                       const std::string& text, float size, glm::vec4 color, const TextHalo& halo) {
    // A size of 48 may shrink to 24. A default halo has a width of 4 but a fully transparent
    // outline colour.
    return ui::createText(parent, name, rect,
                          {.text = text,
                           .fontSize = size,
                           .color = color,
                           .bold = true,
                           .bestFit = true,
                           .minSize = size * 0.5f,
                           .outlineColor = halo.outline,
                           .outlineWidth = halo.width,
                           .shadowColor = halo.shadow,
                           .shadowOffset = halo.shadowOffset});
}

}  // namespace mr
