/*
 * Builds the screen that asks the player to confirm quitting: a shade, a panel with two lines of
 * text, and two buttons bound to UIScreenHandler methods. It is registered under Type::Exit, which
 * is how the handler addresses it.
 */
#include "menus/MenuBuild.h"
#include "menus/MenuScreens.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/UiBuild.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;

class ExitScreen : public MenuBuild {
public:
    void build() {
        GameObject& s = screen("Exit", Type::Exit, false, false, "popupOpen");
        ui::createImage(s, "Shade", RectDef::fill(), {.color = palette::kShade});
        auto& p = panel(s, "ExitPanel", {.size = {900, 620}});
        label(p.gameObject(), "Title", RectDef::pinned({0.5f, 1}, {0, -60}, {800, 110}), "LEAVING ALREADY?",
              72, palette::kNavy);
        label(p.gameObject(), "Msg", RectDef::pinned({0.5f, 1}, {0, -200}, {780, 120}),
              "Your racers will miss you!", 48, palette::kMuted, false);
        button(p.gameObject(), "OnExitButtonYes", RectDef::pinned({0, 0}, {60, 70}, {360, 150}), "QUIT",
               palette::kRed, call(&UIScreenHandler::OnExitButtonYes), 60);
        auto& stay = button(p.gameObject(), "OnBackButton", RectDef::pinned({1, 0}, {-60, 70}, {360, 150}),
                            "PLAY ON", palette::kGreen, call(&UIScreenHandler::OnBackButton), 60);
        // The back key is tied to PLAY ON, so pressing back on this screen returns to the game and
        // never confirms the quit.
        stay.gameObject().addComponent<ui::BackKey>();
    }
};

}  // namespace

void buildExitScreen(MenuBuild& b) {
    ExitScreen{b}.build();
}

}  // namespace mr
