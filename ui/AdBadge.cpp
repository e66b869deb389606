#include "ui/AdBadge.h"

#include "platform/ui/UiBuild.h"
#include "ui/Palette.h"

namespace mr {

GameObject& addAdBadge(GameObject& button, glm::vec2 corner) {
    // Tucked in from the corner's side, overlapping the top edge like a sticker.
    const float inward = corner.x < 0.5f ? 18.0f : -18.0f;
    auto& badge =
        ui::createImage(button, "AdBadge", ui::RectDef::pinned(corner, {inward, -14.0f}, {86.0f, 60.0f}),
                        {.color = palette::kRed,
                         .cornerRadius = 20.0f,
                         .raycastTarget = false,
                         .shadowColor = ui::rgba(0x00000050)});
    ui::createText(badge.gameObject(), "Text", ui::RectDef::fill(),
                   {.text = "AD", .fontSize = 34.0f, .color = palette::kWhite, .bold = true});
    return badge.gameObject();
}

}  // namespace mr
