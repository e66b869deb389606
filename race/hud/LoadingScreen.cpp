// The race's loading screen, shown on the way out to the menu or the town.

#include "race/hud/HudScreens.h"
#include "ui/Palette.h"

namespace mr::hud {

using ui::RectDef;

GameObject& dressLoading(GameObject& canvas) {
    GameObject& loading = screen(canvas, "Loading", false);
    imageOn(loading, RectDef::fill(), {.color = ui::rgb(0x16264A), .gradientTop = palette::kRoyalBlue});
    ui::createText(loading, "LoadingText", RectDef::pinned({0.5f, 0.5f}, {0, 0}, {900, 160}),
                   {.text = "Loading...", .fontSize = 90, .color = palette::kWhite, .bold = true});
    return loading;
}

}  // namespace mr::hud
