/*
 * Builds the win panel from top to bottom: headline, place badge with its reward, gold card,
 * needle bar, ad-doubled claim and the decline text. Numbers and texts that depend on the race are
 * placeholders here, and MissionEnd gets handles to replace them. The needle bar, the claim button
 * and the decline text are hidden on their own as well as with the panel, so they can appear later
 * than the rest. The two buttons call back into MissionEnd through ResultsBuild.
 */
#include "flow/FlowLook.h"
#include "flow/ResultsBuild.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Resources.h"
#include "platform/ui/BackKey.h"
#include "ui/AdBadge.h"
#include "ui/GameArt.h"

namespace mr {

using flowlook::button;
using flowlook::headlines;
using flowlook::hidden;
using flowlook::textButton;
using flowlook::title;
using ui::RectDef;

namespace {

// The place badge: a big disc with the place and its suffix, and the reward it pays.
void placeBadge(GameObject& panel, MissionEnd& end, Engine& engine) {
    // A corner radius of 165 is half of the 330 side, which turns the square into a circle.
    auto& disc = ui::createImage(panel, "PlaceBadge", {.position = {0.0f, 300.0f}, .size = {330.0f, 330.0f}},
                                 {.color = palette::kGold,
                                  .cornerRadius = 165.0f,
                                  .raycastTarget = false,
                                  .shadowColor = ui::rgba(0xC98A10FF),
                                  .shadowOffset = {0.0f, -14.0f}});
    GameObject& d = disc.gameObject();
    // The inset of 26 leaves a side of 278, and a radius of 140 rounds it fully, so the outer disc
    // shows as an even gold ring.
    ui::createImage(d, "Inner", RectDef::fill(ui::RectOffset::all(26.0f)),
                    {.color = ui::rgb(0xFFE07A), .cornerRadius = 140.0f, .raycastTarget = false});
    // Number and suffix are separate texts because they differ in size and place: the number is
    // moved 30 to the left, and the suffix stands smaller at its upper right. Both must be updated
    // together, or a new place would keep the old "ST".
    auto& place = title(d, "positionText", {.position = {-30.0f, 0.0f}, .size = {220.0f, 220.0f}}, "1",
                        200.0f, palette::kWhite);
    auto& suffix = title(d, "positionAcronym", {.position = {92.0f, 40.0f}, .size = {120.0f, 90.0f}}, "ST",
                         70.0f, palette::kWhite);
    end.positionText = place.gameObject().ref();
    end.positionAcronym = suffix.gameObject().ref();
    auto& row =
        ui::createElement(panel, "PlaceRewardRow", {.position = {0.0f, 70.0f}, .size = {700.0f, 90.0f}});
    // Right-aligned without wrapping, so the caption ends at x 80, just before the coin, whose
    // left edge is at 95. The amount beyond the coin is left-aligned and grows away from it.
    ui::createText(row, "Caption", {.position = {-130.0f, 0.0f}, .size = {420.0f, 90.0f}},
                   {.text = "PLACE REWARD",
                    .fontSize = 44.0f,
                    .color = ui::rgba(0xFFFFFFB0),
                    .alignment = ui::TextAnchor::MiddleRight,
                    .bold = true,
                    .wordWrap = false});
    ui::createImage(row, "Coin", {.position = {130.0f, 0.0f}, .size = {70.0f, 70.0f}},
                    {.sprite = gameArt(engine, art::kCoin), .raycastTarget = false});
    auto& reward =
        ui::createText(row, "positionReward", {.position = {260.0f, 0.0f}, .size = {180.0f, 90.0f}},
                       {.text = "600",
                        .fontSize = 60.0f,
                        .color = palette::kGold,
                        .alignment = ui::TextAnchor::MiddleLeft,
                        .bold = true});
    end.positionReward = reward.gameObject().ref();
}

// The needle bar: five zones 2x | 3x | 5x | 3x | 2x matching the multiplier's bounds.
void luckBar(GameObject& panel, MissionEnd& end) {
    // The bar is 700 wide, from -350 to 350, and the zones cover -330 to 330, which leaves a
    // margin of 20 at each end.
    auto& bar = ui::createImage(panel, "LuckBar", {.position = {0.0f, -400.0f}, .size = {700.0f, 110.0f}},
                                {.color = ui::rgb(0x0E1A33),
                                 .cornerRadius = 30.0f,
                                 .raycastTarget = false,
                                 .shadowColor = ui::rgba(0x00000060)});
    GameObject& b = bar.gameObject();
    struct Zone {
        float from, to;
        glm::vec4 color;
        const char* label;
    };
    // The edges are x positions measured from the bar's centre, and each zone begins where the one
    // before ends. They only draw the zones: changing them here does not change which multiplier
    // is paid, so the bounds used there must move with them.
    const Zone zones[] = {{-330, -240, palette::kBlue, "x2"},
                          {-240, -75, palette::kGreen, "x3"},
                          {-75, 75, palette::kOrange, "x5"},
                          {75, 240, palette::kGreen, "x3"},
                          {240, 330, palette::kBlue, "x2"}};
    int i = 0;
    // A zone is placed by its centre and drawn 6 narrower than its range, which leaves a gap of 6
    // between neighbours. For -240 to -75 the centre is -157.5 and the width 165 - 6 = 159.
    for (const Zone& z : zones) {
        auto& zone = ui::createImage(
            b, "Zone" + std::to_string(i++),
            {.position = {(z.from + z.to) * 0.5f, 0.0f}, .size = {z.to - z.from - 6.0f, 86.0f}},
            {.color = z.color, .cornerRadius = 18.0f, .raycastTarget = false});
        ui::createText(zone.gameObject(), "Text", RectDef::fill(),
                       {.text = z.label,
                        .fontSize = 46.0f,
                        .color = palette::kWhite,
                        .bold = true,
                        .shadowColor = ui::rgba(0x00000060)});
    }
    // A slim pointer standing over the bar, so the zone labels stay readable under it.
    auto& needle =
        ui::createElement(b, "NeddleTransforms", {.position = {0.0f, 20.0f}, .size = {14.0f, 150.0f}});
    // Pin and tip are children of the needle, so moving that one element carries both. The needle
    // is itself a child of the bar and shares the zones' x scale.
    ui::createImage(needle, "Pin", RectDef::fill(),
                    {.color = palette::kWhite,
                     .cornerRadius = 7.0f,
                     .raycastTarget = false,
                     .shadowColor = ui::rgba(0x00000090),
                     .shadowOffset = {3.0f, -3.0f}});
    ui::createImage(needle, "Tip", RectDef::pinned({0.5f, 1.0f}, {0.0f, 18.0f}, {56.0f, 56.0f}),
                    {.color = palette::kRed,
                     .cornerRadius = 28.0f,
                     .raycastTarget = false,
                     .shadowColor = ui::rgba(0x00000070),
                     .shadowOffset = {0.0f, -4.0f}});
    // The animator sits on the needle element itself, and MissionEnd gets both: the element, whose
    // position can be compared with the zone bounds, and the animator, which controls the swing.
    auto& animator = needle.addComponent<Animator>();
    animator.addClip("Swing", 1.1f);
    end.NeddleTransforms = needle.ref();
    end.Neddle = refOf(&animator);
    end.LuckBar = b.ref();
    // Hidden apart from the win panel, so showing the win does not yet show the bar.
    hidden(b);
}

}  // namespace

void buildWinPanel(GameObject& panels, ResultsBuild& b) {
    MissionEnd& end = b.end;
    Engine& engine = b.engine;
    auto& win = ui::createElement(panels, "winObject", RectDef::fill());
    headlines(win, {"AWESOME!", "GREAT RACE!", "YOU ROCK!"}, palette::kGold);
    // Fills the three place handles, positionText, positionAcronym and positionReward.
    placeBadge(win, end, engine);
    auto& goldCard =
        ui::createImage(win, "RewardCard", {.position = {0.0f, -150.0f}, .size = {760.0f, 240.0f}},
                        {.color = palette::kPanel,
                         .cornerRadius = 50.0f,
                         .raycastTarget = false,
                         .shadowColor = ui::rgba(0x0A1226FF),
                         .shadowOffset = {0.0f, -12.0f}});
    ui::createText(goldCard.gameObject(), "Caption",
                   RectDef::pinned({0.5f, 1.0f}, {0.0f, -10.0f}, {700.0f, 56.0f}),
                   {.text = "YOU EARNED", .fontSize = 40.0f, .color = ui::rgba(0xFFFFFF90), .bold = true});
    ui::createImage(goldCard.gameObject(), "Coin", {.position = {-200.0f, 10.0f}, .size = {120.0f, 120.0f}},
                    {.sprite = gameArt(engine, art::kCoin), .raycastTarget = false});
    // The "00" is a placeholder; the handle stored below is how the earned gold gets in.
    auto& bonus = title(goldCard.gameObject(), "bonusReward",
                        {.position = {60.0f, 10.0f}, .size = {360.0f, 130.0f}}, "00", 110.0f, palette::kGold);
    end.bonusReward = bonus.gameObject().ref();
    // Starts empty, so the card shows no line under the amount until a text is set.
    auto& desc = ui::createText(goldCard.gameObject(), "description",
                                {.position = {0.0f, -85.0f}, .size = {700.0f, 60.0f}},
                                {.text = "", .fontSize = 38.0f, .color = ui::rgba(0xFFFFFFB0)});
    end.description = desc.gameObject().ref();
    luckBar(win, end);
    // The button's own label is empty because its face is made of three parts added below:
    // caption, coin and amount.
    auto& x2 = button(win, "RewardMutiplyed", {.position = {0.0f, -620.0f}, .size = {680.0f, 170.0f}}, "",
                      palette::kOrange, b.call(&MissionEnd::RewardMutiplyed));
    addAdBadge(x2.gameObject());
    // The row starts past the AD badge on the corner, so the caption's first letter stays free.
    ui::createText(x2.gameObject(), "Caption", {.position = {-90.0f, 0.0f}, .size = {260.0f, 100.0f}},
                   {.text = "CLAIM",
                    .fontSize = 60.0f,
                    .color = palette::kWhite,
                    .bold = true,
                    .shadowColor = ui::rgba(0x00000050)});
    // The coin spans x 55 to 135, between the caption, which ends at 40, and the amount, which
    // starts at 140.
    ui::createImage(x2.gameObject(), "Coin", {.position = {95.0f, 0.0f}, .size = {80.0f, 80.0f}},
                    {.sprite = gameArt(engine, art::kCoin), .raycastTarget = false});
    // The amount is a text of its own so that it can change without touching the caption. Its left
    // alignment keeps the first digit beside the coin however long the number gets.
    auto& coins =
        ui::createText(x2.gameObject(), "RewardCoins", {.position = {240.0f, 0.0f}, .size = {200.0f, 100.0f}},
                       {.text = "0",
                        .fontSize = 64.0f,
                        .color = palette::kWhite,
                        .alignment = ui::TextAnchor::MiddleLeft,
                        .bold = true,
                        .shadowColor = ui::rgba(0x00000050)});
    end.RewardCoins = coins.gameObject().ref();
    // Taken as a whole: hiding the button also hides its badge, caption, coin and amount.
    end.Reward2X = hidden(x2.gameObject()).ref();
    auto& noThanks =
        textButton(win, "OnNextLevel_false", {.position = {0.0f, -790.0f}, .size = {420.0f, 90.0f}},
                   "No, thanks", ui::rgba(0xFFFFFFB0), 50.0f, b.call(&MissionEnd::OnNextLevel, false));
    // The back key follows the decline text, so it goes on to OnNextLevel with false and not to
    // the ad claim.
    noThanks.gameObject().addComponent<ui::BackKey>();
    end.NoThanks = hidden(noThanks.gameObject()).ref();
    // The handle to the panel is stored last and the panel is left hidden. Its parent is hidden by
    // the caller as well.
    end.winObject = hidden(win).ref();
}

}  // namespace mr
