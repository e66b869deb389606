#include "ui/AdBadge.h"

#include "platform/ui/UiBuild.h"
#include "ui/Palette.h"

namespace mr {

namespace {

constexpr glm::vec2 kSize{86.0f, 60.0f};
constexpr float kInward = 18.0f;  // from the corner's side, like a sticker
constexpr float kGap = 16.0f;     // between the badge and the words beside it

// Moves the stretched label's edge on the badge's side past the badge, so the words centre in
// the room left and never run under it.
void makeRoom(GameObject& button, bool left) {
    GameObject* label = button.find("Label");
    auto* rt = label ? label->getComponent<ui::RectTransform>() : nullptr;
    if (!rt || rt->anchorMin.x != 0.0f || rt->anchorMax.x != 1.0f) return;
    const float edge = left ? rt->anchoredPosition.x - rt->sizeDelta.x * rt->pivot.x
                            : -(rt->anchoredPosition.x + rt->sizeDelta.x * (1.0f - rt->pivot.x));
    const float move = kInward + kSize.x + kGap - edge;
    if (move <= 0.0f) return;
    rt->sizeDelta.x -= move;
    rt->anchoredPosition.x += left ? move * (1.0f - rt->pivot.x) : -move * rt->pivot.x;
}

}  // namespace

GameObject& addAdBadge(GameObject& button, glm::vec2 corner, AdBadgeSpot spot) {
    const bool left = corner.x < 0.5f;
    // Above rests on the top edge with only its foot on the button; Beside overlaps the edge.
    const glm::vec2 at = spot == AdBadgeSpot::Above ? glm::vec2(left ? 6.0f : -6.0f, kSize.y - 14.0f)
                                                    : glm::vec2(left ? kInward : -kInward, -14.0f);
    auto& badge = ui::createImage(button, "AdBadge", ui::RectDef::pinned(corner, at, kSize),
                                  {.color = palette::kRed,
                                   .cornerRadius = 20.0f,
                                   .raycastTarget = false,
                                   .shadowColor = ui::rgba(0x00000050)});
    ui::createText(badge.gameObject(), "Text", ui::RectDef::fill(),
                   {.text = "AD", .fontSize = 34.0f, .color = palette::kWhite, .bold = true});
    if (spot == AdBadgeSpot::Beside) makeRoom(button, left);
    return badge.gameObject();
}

}  // namespace mr
