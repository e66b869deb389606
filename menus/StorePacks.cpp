/*
 * Builds the scrolling list of sixteen pack rows, each a button with a badge, title, value line
 * and price pill styled from one table. A row receives a StoreItem whose references are pointed at
 * the labels made here, then joins the StoreUI on the parent in type order. Pack names, amounts
 * and prices are not written at this stage: StoreUI::start fills them in later, finding rows by
 * position and the title by its object name.
 */
#include "menus/RewardPanels.h"
#include "menus/StoreItem.h"
#include "menus/StoreUI.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/UiBuild.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr {

namespace {
using ui::RectDef;

// Appearance only. What a tap does follows the price type in the catalogue, so a change there
// needs a matching adPriced here.
struct PackLook {
    const char* line;  // what the pack gives, under its name
    const char* icon;
    glm::vec4 color;
    // Picks the pill's colour and whether it carries the "AD" mark or the cash icon.
    bool adPriced;
    bool amount;  // shows its value as a reward line
};

// By pack type: the catalogue holds names, values and prices; these are the rows' looks.
const PackLook kLooks[16] = {
    {"Cash", art::kCash, palette::kGreen, true, true},
    {"Cash", art::kCash, palette::kGreen, true, true},
    {"Cash", art::kCash, palette::kGreen, true, true},
    {"Cash", art::kCash, palette::kGreen, true, true},
    {"Gold", art::kGold, palette::kGold, true, true},
    {"Gold", art::kGold, palette::kGold, true, true},
    {"Gold", art::kGold, palette::kGold, true, true},
    {"Gold", art::kGold, palette::kGold, true, true},
    {"Energy", art::kBolt, palette::kBlue, false, true},
    {"Energy", art::kBolt, palette::kBlue, false, true},
    {"Energy", art::kBolt, palette::kBlue, false, true},
    {"Energy", art::kBolt, palette::kBlue, false, true},
    {"No more ad breaks", art::kTrophy, palette::kRed, true, false},
    {"Every map and animal", art::kStar, palette::kPurple, true, false},
    {"Every weapon", art::kTrophy, palette::kCobalt, true, false},
    {"All of the above", art::kStar, palette::kBurnt, true, false},
};
}  // namespace

// The StoreUI becomes a component of parent, not of the scroll list, and the returned reference
// points to it.
StoreUI& buildStorePacks(GameObject& parent, const RectDef& rect) {
    Engine& engine = parent.engine();
    auto& list =
        ui::createScrollList(parent, "PackList", rect, {.spacing = 14, .padding = ui::RectOffset::all(8)});
    GameObject& content = list.content->gameObject();
    auto& store = parent.addComponent<StoreUI>();
    // The count must match kLooks, and type doubles as the row's position in store.items.
    for (int type = 0; type < 16; ++type) {
        const PackLook& look = kLooks[type];
        // "Pack0", "Pack1" and so on are temporary object names; StoreUI::start renames a row
        // after its pack.
        auto& row = ui::createButton(
            content, "Pack" + std::to_string(type), {.size = {900, 150}},
            {.color = palette::kWhite, .cornerRadius = 36, .raisedEdge = false, .glossy = false});
        GameObject& r = row.gameObject();
        // The decorations switch raycastTarget off so that taps on them reach the row's button
        // beneath.
        auto& badge = ui::createImage(r, "Badge", RectDef::pinned({0, 0.5f}, {18, 0}, {118, 118}),
                                      {.color = look.color, .cornerRadius = 30, .raycastTarget = false});
        // An inset of 14 on every side leaves a 90 by 90 icon inside the 118 badge.
        ui::createImage(
            badge.gameObject(), "Icon", RectDef::fill({14, 14, 14, 14}),
            {.sprite = gameArt(engine, look.icon), .preserveAspect = true, .raycastTarget = false});
        // Created without text. StoreUI::start searches for the name "Title", so renaming this
        // object would leave the row untitled.
        ui::createText(r, "Title", RectDef::pinned({0, 1}, {160, -14}, {420, 66}),
                       {.fontSize = 46,
                        .color = palette::kNavy,
                        .alignment = ui::TextAnchor::MiddleLeft,
                        .bold = true,
                        .bestFit = true,
                        .minSize = 28});
        // Added ahead of the labels so that its references can be set as they are created.
        auto& item = r.addComponent<StoreItem>();
        if (look.amount) {
            auto& reward = ui::createText(r, "reward", RectDef::pinned({0, 0}, {160, 14}, {250, 60}),
                                          {.fontSize = 44,
                                           .color = palette::kRust,
                                           .alignment = ui::TextAnchor::MiddleLeft,
                                           .bold = true});
            // Rows without an amount never get here; their reward reference stays empty and Show
            // skips that label.
            item.reward = refOf(&reward);
            ui::createText(r, "RewardKind", RectDef::pinned({0, 0}, {310, 14}, {200, 60}),
                           {.text = look.line,
                            .fontSize = 36,
                            .color = palette::kInkSoft,
                            .alignment = ui::TextAnchor::MiddleLeft});
        } else {
            // With no amount to show, the description moves to the left edge at 160, in line with
            // the title, and takes the title's width of 420.
            ui::createText(r, "RewardKind", RectDef::pinned({0, 0}, {160, 14}, {420, 60}),
                           {.text = look.line,
                            .fontSize = 36,
                            .color = palette::kInkSoft,
                            .alignment = ui::TextAnchor::MiddleLeft,
                            .bestFit = true,
                            .minSize = 24});
        }
        // The radius of 52 is half the height of 104, which gives the pill round ends.
        auto& pill = ui::createImage(
            r, "PricePill", RectDef::pinned({1, 0.5f}, {-18, 0}, {270, 104}),
            {.color = look.adPriced ? palette::kGreenDeep : palette::kNavy,  // white reads 4.5:1 on both
             .cornerRadius = 52,
             .raycastTarget = false});
        // The right inset of 96 keeps the price clear of the mark: "AD" takes up 14 + 76 = 90
        // units from that edge and the cash icon 16 + 66 = 82. The text is left with 270 - 20 - 96
        // = 154.
        auto& price = ui::createText(pill.gameObject(), "price", RectDef::fill({20, 96, 6, 6}),
                                     {.fontSize = 46,
                                      .color = palette::kWhite,
                                      .alignment = ui::TextAnchor::MiddleRight,
                                      .bold = true,
                                      .bestFit = true,
                                      .minSize = 26});
        // Show and refreshPrice write the price through this reference.
        item.price = refOf(&price);
        if (look.adPriced) {
            ui::createText(pill.gameObject(), "AdMark", RectDef::pinned({1, 0.5f}, {-14, 0}, {76, 60}),
                           {.text = "AD", .fontSize = 36, .color = palette::kWhite, .bold = true});
        } else {
            ui::createImage(
                pill.gameObject(), "Coin", RectDef::pinned({1, 0.5f}, {-16, 0}, {66, 66}),
                {.sprite = gameArt(engine, art::kCash), .preserveAspect = true, .raycastTarget = false});
        }
        // Must run for every type in order, since StoreUI::start uses a pack's ID as the index
        // into items.
        store.items.push_back(refOf(&item));
        store.PackButtons.push_back(refOf(&row));
    }
    return store;
}

}  // namespace mr
