/*
 * Lays out the bar along the top of the menu: cash and gold pills, an energy bar, a rank panel and
 * a back button. The values start as placeholders, and references to the changing parts are stored
 * for other menu code to update. Offsets are measured from the bar's top corners, so the
 * currencies stay right and the rank stays left at any canvas width.
 */
#include "menus/MenuBuild.h"
#include "menus/MenuScreens.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/UiBuild.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using ui::RectDef;
using ui::TextAnchor;

class TopBar : public MenuBuild {
public:
    // A currency pill: icon, value label; returns the label.
    ui::Text& pill(GameObject& parent, const std::string& name, const RectDef& rect, const char* icon,
                   const std::string& textName) {
        // Half the height as radius gives round ends at any size: 46 for a pill 92 high.
        auto& bg = ui::createImage(parent, name, rect,
                                   {.color = ui::rgba(0x1D355799), .cornerRadius = rect.size.y * 0.5f});
        // The icon is 16 units larger than the pill is high and hangs 14 over its left end. For a
        // height of 92 it is 108 wide and ends at 94.
        ui::createImage(bg.gameObject(), "Icon",
                        RectDef::pinned({0, 0.5f}, {-14, 0}, {rect.size.y + 16, rect.size.y + 16}),
                        {.sprite = gameArt(engine, icon), .preserveAspect = true, .raycastTarget = false});
        // Starts at the height plus 10, so 102 for a 92 pill, which leaves 8 units after the icon.
        // The "0" stands until a real balance is written.
        return label(bg.gameObject(), textName, RectDef::fill({rect.size.y + 10, 24, 0, 0}), "0", 46,
                     palette::kWhite, true, TextAnchor::MiddleLeft);
    }

    void build() {
        // Anchored to both top corners, so the width follows the canvas less 60, a margin of 30 on
        // either side; the bar hangs 36 below the top edge.
        GameObject& top = ui::createElement(canvas, "topBar",
                                            {.anchorMin = {0, 1},
                                             .anchorMax = {1, 1},
                                             .pivot = {0.5f, 1},
                                             .position = {0, -36},
                                             .size = {-60, 230}});
        h.topBar = top.ref();
        // Gold covers 10 to 290 units from the right edge and cash begins at 320, leaving a gap of
        // 30.
        h.cashText =
            refOf(&pill(top, "Cash", RectDef::pinned({1, 1}, {-320, -8}, {280, 92}), art::kCash, "cashText"));
        h.goldText =
            refOf(&pill(top, "Gold", RectDef::pinned({1, 1}, {-10, -8}, {280, 92}), art::kGold, "goldText"));
        // Built by hand instead of through pill() because it holds a bar, not a number. It sits
        // under the gold pill, whose lower edge is at 8 + 92 = 100, with 22 units between them.
        auto& energy = ui::createImage(top, "Energy", RectDef::pinned({1, 1}, {-10, -122}, {280, 80}),
                                       {.color = ui::rgba(0x1D355799), .cornerRadius = 40});
        ui::createImage(
            energy.gameObject(), "Icon", RectDef::pinned({0, 0.5f}, {-14, 0}, {96, 96}),
            {.sprite = gameArt(engine, art::kBolt), .preserveAspect = true, .raycastTarget = false});
        // The left inset of 92 clears the icon, which ends at 82. Insets of 22 above and below
        // leave a height of 36, so the radius of 18 rounds the ends fully.
        h.energyProgress =
            refOf(&ui::createBar(energy.gameObject(), "energyProgress", RectDef::fill({92, 20, 22, 22}),
                                 {.fillAmount = 0.0f,
                                  .trackColor = ui::rgba(0x00000050),
                                  .fillColor = palette::kGold,
                                  .cornerRadius = 18,
                                  .inset = 5}));
        // Registers the clip without playing it; code that plays it must use the name "Use".
        energy.gameObject().addComponent<Animator>().addClip("Use", 0.3f, ClipMotion::Punch);

        // The star ends at 140 and the text and bar begin at 148. The text is the wider of the two
        // and ends at 353, inside the panel's 370.
        auto& rank = ui::createImage(top, "Rank", RectDef::pinned({0, 1}, {10, -8}, {370, 150}),
                                     {.color = ui::rgba(0x1D355799), .cornerRadius = 44});
        h.Rank = rank.gameObject().ref();
        auto& star = ui::createImage(
            rank.gameObject(), "RankStar", RectDef::pinned({0, 0.5f}, {-10, 0}, {150, 150}),
            {.sprite = gameArt(engine, art::kStar), .preserveAspect = true, .raycastTarget = false});
        // The larger top inset, 44 against 30, sets the number 7 units below the star's centre.
        h.rankText = refOf(
            &label(star.gameObject(), "rankText", RectDef::fill({30, 30, 44, 30}), "1", 50, palette::kNavy));
        h.xpsText = refOf(&label(rank.gameObject(), "xpsText", RectDef::pinned({0, 1}, {148, -18}, {205, 56}),
                                 "XPS :00/00", 34, palette::kWhite, true, TextAnchor::MiddleLeft));
        h.xpsProgress = refOf(&ui::createBar(rank.gameObject(), "xpsProgress",
                                             RectDef::pinned({0, 0}, {148, 26}, {200, 40}),
                                             {.fillAmount = 0.0f,
                                              .trackColor = ui::rgba(0x00000050),
                                              .fillColor = palette::kGreen,
                                              .cornerRadius = 16,
                                              .inset = 5}));

        // Has the same corner and offset as the rank panel, so the two overlap while both are
        // active.
        auto& back = ui::createButton(top, "backBtn", RectDef::pinned({0, 1}, {10, -8}, {140, 140}),
                                      {.label = "<",
                                       .color = palette::kOrange,
                                       .fontSize = 80,
                                       .cornerRadius = 46,
                                       .onClick = call(&UIScreenHandler::OnBackButton)});
        back.gameObject().addComponent<ui::BackKey>();
        h.backBtn = back.gameObject().ref();
    }
};

}  // namespace

// The TopBar is a temporary made from b; the objects it creates outlive it.
void buildTopBar(MenuBuild& b) {
    TopBar{b}.build();
}

}  // namespace mr
