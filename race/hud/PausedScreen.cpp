// The pause menu over the held race: resume, home, and the player's town.

#include "race/hud/GameplayUI.h"
#include "race/hud/HudScreens.h"
#include "ui/Palette.h"

namespace mr::hud {

using ui::RectDef;

// Builds the menu hidden; the buttons only pass their taps to GameplayUI, through a Ref that is
// tested first because the listeners outlive this call.
GameObject& dressPaused(GameplayUI& ui, GameObject& canvas) {
    Ref<GameplayUI> uiRef = ui.ref<GameplayUI>();
    GameObject& paused = screen(canvas, "Paused", false);
    GameObject& card = modal(paused, {820, 900});
    ui::createText(card, "Title", RectDef::pinned({0.5f, 1.0f}, {0, -60}, {700, 130}),
                   {.text = "PAUSED", .fontSize = 96, .color = palette::kInkDark, .bold = true});
    // dressRaceHud looks for this name to tell that the canvas is dressed already, so renaming it
    // would let a second call build everything again. The three buttons are 190 apart and 150
    // high, which leaves gaps of 40.
    control(card, "OnResumeButton", {.position = {0, 110}, .size = {600, 150}}, palette::kGreen, "RESUME", 64,
            [uiRef] {
                if (uiRef) uiRef->OnResumeButton();
            });
    control(card, "OnHomeButton", {.position = {0, -80}, .size = {600, 150}}, palette::kRoyalBlue, "HOME", 64,
            [uiRef] {
                if (uiRef) uiRef->OnHomeButton();
            });
    control(card, "OnMetaButtonClick", {.position = {0, -270}, .size = {600, 150}}, ui::rgb(0xFF9800),
            "MY TOWN", 64, [uiRef] {
                if (uiRef) uiRef->OnMetaButtonClick();
            });
    return paused;
}

}  // namespace mr::hud
