/*
 * Builds the hidden parts of the daily reward overlay: seven step pictures stacked in one place
 * and the two buttons that drive DailyRewardClaim. The pictures go into claim.rewards in step
 * order, and DailyRewardClaim::Show later activates the one that is due. The returned component
 * belongs to the overlay, so callers show the panel through it.
 */
#include "menus/DailyReward.h"
#include "menus/DailyRewardClaim.h"
#include "menus/RewardPanels.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/UiBuild.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr {

namespace {
struct StepLook {
    const char* day;
    const char* line;
    const char* icon;
};
// One picture per step of the cycle; what each pays is DailyRewardClaim's table.
const StepLook kSteps[] = {
    {"DAY 1", "ENERGY REFILL", art::kBolt},    {"DAY 2", "1,000 CASH", art::kCash},
    {"DAY 3", "50 CASH", art::kCash},          {"DAY 4", "SEE YOU TOMORROW", art::kStar},
    {"DAY 5", "DINO UNLOCKED", art::kTrophy},  {"DAY 6", "SEE YOU TOMORROW", art::kStar},
    {"DAY 7", "SEE YOU TOMORROW", art::kStar},
};
}  // namespace

DailyRewardClaim& buildDailyRewardPanel(GameObject& parent) {
    using ui::RectDef;
    Engine& engine = parent.engine();
    GameObject& card = buildOverlay(parent, "DailyRewardClaim", "DAILY REWARD", 900);
    // The claim component goes on the card's parent, not on the card, so DailyRewardClaim::OnEnd
    // hides the whole overlay.
    GameObject& root = *card.parent();
    // The due check runs when the menu is built, not when the (hidden) panel first opens.
    parent.createChild("DailyReward").addComponent<DailyReward>();
    auto& claim = root.addComponent<DailyRewardClaim>();
    // The position in rewards is the step number that OnClaimReward switches on, so i, kSteps and
    // that switch must stay in line: i = 4 is "DAY 5", "DINO UNLOCKED", and case 4 unlocks the
    // card. The count must not exceed the entries of kSteps.
    for (int i = 0; i < 7; ++i) {
        GameObject& pic =
            ui::createElement(card, "Reward" + std::to_string(i), RectDef::fill({40, 40, 170, 200}));
        ui::createText(pic, "Day", RectDef::pinned({0.5f, 1}, {0, 0}, {800, 90}),
                       {.text = kSteps[i].day, .fontSize = 60, .color = palette::kAmberDeep, .bold = true});
        ui::createImage(
            pic, "Icon", RectDef::pinned({0.5f, 0.5f}, {0, 20}, {260, 260}),
            {.sprite = gameArt(engine, kSteps[i].icon), .preserveAspect = true, .raycastTarget = false});
        ui::createText(
            pic, "Line", RectDef::pinned({0.5f, 0}, {0, 0}, {820, 90}),
            {.text = kSteps[i].line, .fontSize = 58, .color = palette::kNavy, .bold = true, .bestFit = true});
        // All pictures fill the same area, so each starts hidden until Show picks one.
        pic.setActive(false);
        claim.rewards.push_back(pic.ref());
    }
    // The button handlers hold a Ref and test it, so a click after the component is gone does
    // nothing.
    Ref<DailyRewardClaim> self = refOf(&claim);
    ui::createButton(card, "OnClaimReward", RectDef::pinned({0.5f, 0}, {-190, 50}, {340, 130}),
                     {.label = "CLAIM", .color = palette::kGreenDeep, .onClick = [self] {
                          if (self) self->OnClaimReward();
                      }});
    auto& later = ui::createButton(card, "OnEnd", RectDef::pinned({0.5f, 0}, {190, 50}, {340, 130}),
                                   {.label = "LATER", .color = palette::kSlate, .onClick = [self] {
                                        if (self) self->OnEnd();
                                    }});
    // The back key acts as LATER, so it closes the panel without claiming.
    later.gameObject().addComponent<ui::BackKey>();
    return claim;
}

}  // namespace mr
