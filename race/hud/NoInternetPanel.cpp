// The no-internet panel: over every screen until OK finds the device online.

#include "race/hud/GameplayUI.h"
#include "race/hud/HudScreens.h"
#include "ui/Palette.h"

namespace mr::hud {

using ui::RectDef;

// Called after the screens are built, so a panel made here becomes a later child of the canvas
// than they are.
void dressNoInternet(GameplayUI& ui, GameObject& canvas) {
    Ref<GameplayUI> uiRef = ui.ref<GameplayUI>();
    GameObject& offline = existing(canvas, canvas, "NoInternetPanel");
    rectOn(offline, RectDef::fill());
    GameObject& offCard = modal(offline, {860, 640}, 0.75f);
    ui::createText(offCard, "Title", RectDef::pinned({0.5f, 1.0f}, {0, -50}, {760, 120}),
                   {.text = "No Internet", .fontSize = 84, .color = palette::kInkDark, .bold = true});
    ui::createText(
        offCard, "Message", RectDef::pinned({0.5f, 1.0f}, {0, -190}, {740, 180}),
        {.text = "Please check your connection and try again.", .fontSize = 46, .color = palette::kInkSoft});
    // The tap is only passed on: this listener does not hide the panel, that is left to
    // OnOkInternetConnectionPanel.
    control(offCard, "OnOkInternetConnectionPanel", RectDef::pinned({0.5f, 0.0f}, {0, 60}, {420, 140}),
            palette::kGreen, "OK", 64, [uiRef] {
                if (uiRef) uiRef->OnOkInternetConnectionPanel();
            });
    // The panel is built hidden, and the reference stored next is how GameplayUI reaches it to
    // show it.
    offline.setActive(false);
    ui.NoInternetPanel = offline.ref();
}

}  // namespace mr::hud
