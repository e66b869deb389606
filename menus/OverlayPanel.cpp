/*
 * Builds the common frame of the overlay panels: a dimmed full-screen root holding a card with a
 * title and a close button. The card is returned for the caller's content, while the root, its
 * parent, is what must be activated to show the panel.
 */
#include "menus/RewardPanels.h"

#include "platform/ui/BackKey.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuild.h"
#include "sound/SoundController.h"
#include "ui/Palette.h"

namespace mr {

GameObject& buildOverlay(GameObject& parent, const std::string& name, const std::string& title,
                         float height) {
    using ui::RectDef;
    auto& dim = ui::createImage(parent, name, RectDef::fill(), {.color = palette::kOverlayDim});
    GameObject& root = dim.gameObject();
    auto& card =
        ui::createImage(root, "Card", {.position = {0, -40}, .size = {960, height}},
                        {.color = palette::kWhite, .cornerRadius = 48, .shadowColor = ui::rgba(0x00000060)});
    // A 680 wide title centred on the 960 card leaves 140 at each side, and the close button with
    // its margin takes 134.
    ui::createText(card.gameObject(), "Title", RectDef::pinned({0.5f, 1}, {0, -30}, {680, 110}),
                   {.text = title, .fontSize = 76, .color = palette::kNavy, .bold = true, .bestFit = true});
    Ref<GameObject> self = root.ref();
    auto& close = ui::createButton(
        card.gameObject(), "Close" + name, RectDef::pinned({1, 1}, {-24, -24}, {110, 110}),
        {.label = "X", .color = palette::kRed, .fontSize = 60, .cornerRadius = 55, .onClick = [self] {
             if (SoundController::Instance) SoundController::Instance->Click(2);
             // Closing only hides the panel, so it can be opened again with its content kept.
             if (GameObject* o = self.get()) o->setActive(false);
         }});
    close.gameObject().addComponent<ui::BackKey>();
    root.setActive(false);
    return card.gameObject();
}

}  // namespace mr
