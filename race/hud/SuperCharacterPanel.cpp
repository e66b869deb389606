// The super-runner offer before the race: the super runner turning on its card, one line saying
// what it gives, WATCH AD with the ad badge, and NO THANKS.

#include "platform/ui/BackKey.h"
#include "race/GameController.h"
#include "race/hud/HudScreens.h"
#include "race/hud/SuperRunnerPreview.h"
#include "ui/AdBadge.h"
#include "ui/Palette.h"

namespace mr::hud {

using ui::RectDef;
using ui::rgb;

// Moves the race's existing card and buttons, looked up by object name, into a new modal body and
// restyles them there, so whatever is already attached to those objects stays with them. Without a
// panel nothing happens; a child that isn't found is skipped and the rest is still built.
void dressSuperCharacterPanel(GameController& gc) {
    GameObject* panel = gc.superCharacterPanel.get();
    if (!panel) return;
    // Read before the panel is touched and written back at the end, so dressing neither opens a
    // closed offer nor closes an open one.
    const bool on = panel->activeSelf();
    rectOn(*panel, RectDef::fill());
    GameObject& c = modal(*panel, {840, 1180});
    ui::createText(c, "Title", RectDef::pinned({0.5f, 1.0f}, {0, -40}, {760, 120}),
                   {.text = "SUPER RUNNER!",
                    .fontSize = 84,
                    .color = palette::kInkDark,
                    .bold = true,
                    .bestFit = true,
                    .minSize = 30});
    if (GameObject* cardImage = findIn(*panel, "superCharacterCard")) {
        cardImage->setParent(&c, false);
        // The card keeps the sprite the race gives it for the level's super character.
        std::shared_ptr<const mr::Image> sprite;
        // The sprite has to be taken before imageOn restyles the image, since it goes back in
        // through the new description. Without one the card becomes a plain amber plate instead of
        // a white one.
        if (auto* shown = cardImage->getComponent<ui::Image>()) sprite = shown->sprite;
        imageOn(*cardImage, RectDef::pinned({0.5f, 1.0f}, {0, -170}, {560, 560}),
                {.color = sprite ? palette::kWhite : rgb(0xFFB300),
                 .sprite = sprite,
                 .cornerRadius = 40.0f,
                 .raycastTarget = false,
                 .shadowColor = palette::kShadow,
                 .shadowOffset = {0, -8}});
        // The preview sits on the panel, not on the card, so showing and hiding the panel starts
        // and stops it. Its card is set only after addComponent returns: onEnable must not rely on
        // it, and lateUpdate waits until it is there.
        panel->addComponent<SuperRunnerPreview>().card = refOf(cardImage->getComponent<ui::RectTransform>());
    }
    ui::createText(c, "Offer", RectDef::pinned({0.5f, 1.0f}, {0, -745}, {760, 80}),
                   {.text = "Run at super speed this race",
                    .fontSize = 48,
                    .color = palette::kInk,
                    .bold = true,
                    .wordWrap = false,
                    .bestFit = true,
                    .minSize = 24});
    if (GameObject* watch = findIn(*panel, "OnClickSuperCharacterWatchVideo")) {
        watch->setParent(&c, false);
        buttonOn(*watch, RectDef::pinned({0.5f, 0.0f}, {0, 170}, {620, 150}), palette::kGreenDeep, "WATCH AD",
                 64);
        addAdBadge(*watch);
    }
    if (GameObject* skip = findIn(*panel, "OnClickSuperCharacterNoThanks")) {
        skip->setParent(&c, false);
        buttonOn(*skip, RectDef::pinned({0.5f, 0.0f}, {0, 50}, {420, 90}), palette::kMuted, "NO THANKS", 44);
        // Only the refusing button carries BackKey; the ad button has none.
        skip->addComponent<ui::BackKey>();
    }
    panel->setActive(on);
}

}  // namespace mr::hud
