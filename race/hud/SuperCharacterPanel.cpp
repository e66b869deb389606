// The super-runner offer before the race: its card, WATCH AD and NO THANKS.

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/BackKey.h"
#include "race/GameController.h"
#include "race/hud/HudScreens.h"
#include "race/hud/ShapeIcons.h"
#include "ui/Palette.h"

namespace mr::hud {

using ui::RectDef;
using ui::rgb;

void dressSuperCharacterPanel(Engine& engine, GameController& gc) {
    GameObject* panel = gc.superCharacterPanel.get();
    if (!panel) return;
    const bool on = panel->activeSelf();
    rectOn(*panel, RectDef::fill());
    GameObject& c = modal(*panel, {820, 1000});
    ui::createText(c, "Title", RectDef::pinned({0.5f, 1.0f}, {0, -50}, {740, 120}),
                   {.text = "SUPER RUNNER!",
                    .fontSize = 80,
                    .color = palette::kInkDark,
                    .bold = true,
                    .bestFit = true,
                    .minSize = 30});
    if (GameObject* cardImage = findIn(*panel, "superCharacterCard")) {
        cardImage->setParent(&c, false);
        // The card keeps the sprite the race gives it; a frame behind it, a runner when it has none.
        std::shared_ptr<const mr::Image> sprite;
        if (auto* shown = cardImage->getComponent<ui::Image>()) sprite = shown->sprite;
        imageOn(*cardImage, {.position = {0, 60}, .size = {420, 520}},
                {.color = sprite ? palette::kWhite : rgb(0xFFB300),
                 .sprite = sprite,
                 .cornerRadius = sprite ? 0.0f : 40.0f,
                 .preserveAspect = sprite != nullptr,
                 .raycastTarget = false});
        if (!sprite)
            ui::createImage(*cardImage, "Runner", {.size = {340, 340}},
                            {.sprite = engine.resources().loadImage(shapeIconPath(Shapes::Human)),
                             .preserveAspect = true,
                             .raycastTarget = false});
    }
    if (GameObject* watch = findIn(*panel, "OnClickSuperCharacterWatchVideo")) {
        watch->setParent(&c, false);
        buttonOn(*watch, {.position = {0, -315}, .size = {620, 150}}, palette::kGreen, "WATCH AD", 64);
    }
    if (GameObject* skip = findIn(*panel, "OnClickSuperCharacterNoThanks")) {
        skip->setParent(&c, false);
        buttonOn(*skip, {.position = {0, -450}, .size = {420, 90}}, rgb(0x8A94A8), "NO THANKS", 44);
        skip->addComponent<ui::BackKey>();
    }
    panel->setActive(on);
}

}  // namespace mr::hud
