/*
 * Builds the panel shown after a lost race: a set of headlines, a card with a tip, and buttons to
 * skip the level, retry or go home. The buttons call MissionEnd methods, and the finished panel is
 * stored in its loseObject, which MissionEnd::Show activates when the race was not won.
 */
#include "flow/FlowLook.h"
#include "flow/ResultsBuild.h"
#include "platform/ui/BackKey.h"
#include "ui/AdBadge.h"

namespace mr {

using flowlook::button;
using flowlook::headlines;
using flowlook::hidden;
using flowlook::title;
using ui::RectDef;

void buildLosePanel(GameObject& panels, ResultsBuild& b) {
    MissionEnd& end = b.end;
    auto& lose = ui::createElement(panels, "loseObject", RectDef::fill());
    // This has to stay the first thing built under the panel: Show takes child 0 as the headline
    // group and switches its children by a random pick.
    headlines(lose, {"SO CLOSE!", "TRY AGAIN!", "NEARLY THERE!"}, palette::kRed);
    auto& loseCard = ui::createImage(lose, "LoseCard", {.position = {0.0f, 300.0f}, .size = {800.0f, 420.0f}},
                                     {.color = palette::kPanel,
                                      .cornerRadius = 60.0f,
                                      .raycastTarget = false,
                                      .shadowColor = ui::rgba(0x0A1226FF),
                                      .shadowOffset = {0.0f, -12.0f}});
    title(loseCard.gameObject(), "Caption", {.position = {0.0f, 80.0f}, .size = {700.0f, 140.0f}},
          "RACE LOST", 100.0f, palette::kWhite);
    ui::createText(loseCard.gameObject(), "Tip", {.position = {0.0f, -80.0f}, .size = {700.0f, 150.0f}},
                   {.text = "Pick the right shape for each stretch of track!",
                    .fontSize = 44.0f,
                    .color = ui::rgba(0xFFFFFFC0)});
    // The tap only asks for a rewarded ad; the level moves on in the callback once the reward is
    // granted.
    auto& skipLevel = button(lose, "LevelSkipped", {.position = {0.0f, -120.0f}, .size = {680.0f, 170.0f}},
                             "SKIP LEVEL", palette::kOrange, b.call(&MissionEnd::LevelSkipped));
    addAdBadge(skipLevel.gameObject());
    button(lose, "OnRestartLevel", {.position = {0.0f, -330.0f}, .size = {680.0f, 170.0f}}, "RETRY",
           palette::kGreen, b.call(&MissionEnd::OnRestartLevel));
    // The false argument means leaving without a weapon claim, so no ad is requested.
    ui::createButton(lose, "OnHomeButtonClick_false", {.position = {0.0f, -520.0f}, .size = {420.0f, 100.0f}},
                     {.label = "HOME",
                      .color = palette::kBlue,
                      .fontSize = 50.0f,
                      .cornerRadius = 36.0f,
                      .onClick = b.call(&MissionEnd::OnHomeButtonClick, false)})
        .gameObject()
        .addComponent<ui::BackKey>();
    end.loseObject = hidden(lose).ref();
}

}  // namespace mr
