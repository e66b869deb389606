// The Start screen: the level ribbon, the mission card with its rewards, tap anywhere to play.

#include "platform/tween/TweenSystem.h"
#include "race/GameController.h"
#include "race/hud/GameplayUI.h"
#include "race/hud/HudScreens.h"
#include "ui/Palette.h"

namespace mr::hud {

using ui::RectDef;
using ui::rgba;

// Builds the Start screen around labels that already exist under it: they are looked up by name,
// moved into new containers and restyled, so references to them held elsewhere still lead to the
// visible text. A label that is not found is skipped along with its own container.
GameObject& dressStart(GameController& gc, GameplayUI& ui, GameObject& canvas, const HudArt& art) {
    // The screen also starts out shown when no screen has been chosen yet.
    GameObject& start =
        screen(canvas, "Start",
               ui.current == GameplayUI::ScreenName::Start || ui.current == GameplayUI::ScreenName::None);
    // Covers the lower 55% of the screen and fades upwards from about 69% opacity to almost none.
    // It takes no raycasts, so taps pass through to the play button behind it.
    ui::createImage(start, "Shade", RectDef{.anchorMin = {0, 0}, .anchorMax = {1, 0.55f}, .size = {0, 0}},
                    {.color = rgba(0x0B1630B0), .raycastTarget = false, .gradientTop = rgba(0x0B163001)});
    if (GameObject* levelText = gc.LevelText.get())
        levelBadge(start, "LevelRibbon", RectDef::pinned({0.5f, 1.0f}, {0, -170}, {620, 150}), *levelText, 84,
                   30);
    // Like the shade, the card ignores raycasts; otherwise a tap on it would not start the race.
    GameObject& card =
        ui::createImage(start, "MissionCard", RectDef::pinned({0.5f, 0.0f}, {0, 430}, {900, 480}),
                        {.color = rgba(0xFFFFFFF2),
                         .cornerRadius = 56,
                         .raycastTarget = false,
                         .shadowColor = palette::kShadow,
                         .shadowOffset = {0, -14}})
            .gameObject();
    if (GameObject* t = findIn(start, "titleText")) {
        // Moved before it is styled, since the rectangle that follows is measured from the card's
        // top edge, not the screen's.
        t->setParent(&card, false);
        textOn(*t, RectDef::pinned({0.5f, 1.0f}, {0, -40}, {820, 110}),
               {.fontSize = 66, .color = palette::kInkDark, .bold = true, .bestFit = true, .minSize = 30});
    }
    if (GameObject* m = findIn(start, "messageText")) {
        m->setParent(&card, false);
        textOn(*m, RectDef::pinned({0.5f, 1.0f}, {0, -160}, {800, 150}),
               {.fontSize = 44,
                .color = palette::kInkSoft,
                .alignment = ui::TextAnchor::UpperCenter,
                .bestFit = true,
                .minSize = 24});
    }
    // The pills sit at opposite ends of this 820-wide row: two of 360, each inset by 20, leave 60
    // between them.
    GameObject& rewards =
        ui::createElement(card, "Rewards", RectDef::pinned({0.5f, 0.0f}, {0, 50}, {820, 110}));
    if (GameObject* cashReward = findIn(start, "cashRewardText")) {
        GameObject& pill = rewards.createChild("CashReward");
        counter(pill, *cashReward, RectDef::pinned({0.0f, 0.5f}, {20, 0}, {360, 96}), art.coin);
    }
    if (GameObject* goldReward = findIn(start, "goldRewardText")) {
        GameObject& pill = rewards.createChild("XpReward");
        counter(pill, *goldReward, RectDef::pinned({1.0f, 0.5f}, {-20, 0}, {360, 96}), art.star);
    }
    if (GameObject* tap = findIn(start, "OnTapToPlay")) {
        // Turns the object into a button filling the whole screen with no visible face. The
        // gradient and shadow are cleared as well, because a transparent base colour alone would
        // not hide them.
        buttonOn(*tap, RectDef::fill(), glm::vec4(0.0f), "", 0, 0);
        tap->getComponent<ui::Image>()->gradientTop = glm::vec4(0.0f);
        if (auto* s = tap->getComponent<ui::Shadow>()) s->effectColor = glm::vec4(0.0f);
        // A scale of 1 and a white tint keep the press from showing on a button that is meant to
        // be unseen.
        tap->getComponent<ui::Button>()->pressedScale = 1.0f;
        tap->getComponent<ui::Button>()->colors.pressed = glm::vec4(1.0f);
        ui::Text& prompt =
            ui::createText(start, "TapToPlay", RectDef::pinned({0.5f, 0.0f}, {0, 200}, {900, 140}),
                           {.text = "TAP TO PLAY",
                            .fontSize = 96,
                            .color = palette::kWhite,
                            .bold = true,
                            .outlineColor = rgba(0x0B1630CC),
                            .outlineWidth = 5});
        // Swells the prompt to 1.08 and back without end, 0.6 seconds each way.
        tween::scale(prompt.gameObject(), 1.08f, 0.6f)
            .setLoops(-1, LoopType::Yoyo)
            .setEase(Ease::InOutSine)
            .setUpdate(true);
        // The first sibling lies behind the others, so the full-screen button does not take taps
        // from controls in front of it.
        tap->setSiblingIndex(0);
    }
    return start;
}

}  // namespace mr::hud
