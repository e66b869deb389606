/*
 * Builds the achievements overlay: a scrolling list of achievement rows with a fixed list of
 * statistics beneath it. buildAchievementsPanel adds GameAchievement and GameStatistic to the
 * overlay's root and gives each a parent object and a row builder. A row builder creates the
 * widgets for one row and binds them to the refs that AchievementItem or StatisticItem later
 * fills. No record is read here; a row gets its content through SetData.
 */
#include "menus/AchievementItem.h"
#include "menus/GameAchievement.h"
#include "menus/RewardPanels.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiBuild.h"
#include "ui/Palette.h"

namespace mr {

namespace {
using ui::RectDef;

// Returns the component on the new row, already bound, so that the caller can hand it a record. A
// widget left unbound here would simply be skipped by AchievementItem::fill.
AchievementItem& achievementRow(GameObject& parent) {
    auto& bg = ui::createImage(parent, "AchievementItem", {.size = {820, 118}},
                               {.color = palette::kCardSoft, .cornerRadius = 24, .raycastTarget = false});
    GameObject& row = bg.gameObject();
    auto& item = row.addComponent<AchievementItem>();
    item.title = refOf(&ui::createText(
        row, "title", RectDef::pinned({0, 1}, {24, -8}, {380, 56}),
        {.fontSize = 42, .color = palette::kNavy, .alignment = ui::TextAnchor::MiddleLeft, .bold = true}));
    item.detail = refOf(&ui::createText(row, "detail", RectDef::pinned({0, 0}, {24, 10}, {380, 46}),
                                        {.fontSize = 30,
                                         .color = palette::kInkSoft,
                                         .alignment = ui::TextAnchor::MiddleLeft,
                                         .bestFit = true,
                                         .minSize = 20}));
    // The bound image is the one whose fillAmount follows count / goal, so it starts at 0 until a
    // record arrives.
    item.filler = refOf(
        &ui::createBar(row, "filler", RectDef::pinned({0, 1}, {420, -20}, {180, 32}),
                       {.fillAmount = 0, .trackColor = palette::kTrack, .fillColor = palette::kGreenDeep}));
    item.count = refOf(&ui::createText(row, "count", RectDef::pinned({0, 0}, {420, 10}, {180, 50}),
                                       {.fontSize = 34, .color = palette::kInk, .bold = true}));
    // Takes the same rectangle as the COLLECTED text below. fill shows the button only for a
    // record that is not collected and the text only for one that is, so the two never show
    // together. The click listener is also added there, not here.
    auto& collect = ui::createButton(row, "completed", RectDef::pinned({1, 0.5f}, {-16, 0}, {190, 90}),
                                     {.label = "COLLECT", .color = palette::kGreenDeep, .fontSize = 36});
    item.completed = refOf(&collect);
    auto& done =
        ui::createText(row, "collected", RectDef::pinned({1, 0.5f}, {-16, 0}, {190, 90}),
                       {.text = "COLLECTED", .fontSize = 32, .color = palette::kForest, .bold = true});
    item.collected = done.gameObject().ref();
    // Hidden from the start, so a row without a record does not claim to be collected.
    done.gameObject().setActive(false);
    return item;
}

// The simpler row: no bar, button or collected mark, because a statistic is only displayed.
StatisticItem& statisticRow(GameObject& parent) {
    auto& bg = ui::createImage(parent, "StatisticItem", {.size = {820, 90}},
                               {.color = palette::kCream, .cornerRadius = 24, .raycastTarget = false});
    GameObject& row = bg.gameObject();
    auto& item = row.addComponent<StatisticItem>();
    item.title = refOf(&ui::createText(
        row, "title", RectDef::pinned({0, 0.5f}, {24, 0}, {330, 70}),
        {.fontSize = 38, .color = palette::kNavy, .alignment = ui::TextAnchor::MiddleLeft, .bold = true}));
    item.detail = refOf(&ui::createText(row, "detail", RectDef::pinned({0, 0.5f}, {360, 0}, {320, 70}),
                                        {.fontSize = 30,
                                         .color = palette::kInkSoft,
                                         .alignment = ui::TextAnchor::MiddleLeft,
                                         .bestFit = true,
                                         .minSize = 20}));
    item.count = refOf(&ui::createText(
        row, "count", RectDef::pinned({1, 0.5f}, {-24, 0}, {110, 70}),
        {.fontSize = 44, .color = palette::kRust, .alignment = ui::TextAnchor::MiddleRight, .bold = true}));
    return item;
}
}  // namespace

GameObject& buildAchievementsPanel(GameObject& parent) {
    GameObject& card = buildOverlay(parent, "Achievements", "ACHIEVEMENTS", 1640);
    // The card must have a parent: that parent is the overlay's root, which carries both list
    // components and is what the caller gets back.
    GameObject& root = *card.parent();
    auto& list = ui::createScrollList(card, "AchievementList", RectDef::fill({50, 50, 160, 600}),
                                      {.spacing = 12, .padding = ui::RectOffset::all(6)});
    auto& achievements = root.addComponent<GameAchievement>();
    // Rows go under the scroll list's content object, not under the list itself, so that they
    // scroll.
    achievements.uiGroup = list.content->gameObject().ref();
    achievements.itemPrefab = achievementRow;
    ui::createText(card, "StatisticsTitle", RectDef::pinned({0.5f, 0}, {0, 510}, {800, 80}),
                   {.text = "STATISTICS", .fontSize = 56, .color = palette::kNavy, .bold = true});
    // This list does not scroll. At their built height of 90 with gaps of 4, five rows take 466 of
    // the 470 units; a sixth would run out of the area.
    GameObject& stats =
        ui::createElement(card, "StatisticList", RectDef::pinned({0.5f, 0}, {0, 40}, {840, 470}));
    auto& layout = stats.addComponent<ui::VerticalLayoutGroup>();
    layout.spacing = 4;
    auto& statistics = root.addComponent<GameStatistic>();
    statistics.uiGroup = stats.ref();
    statistics.itemPrefab = statisticRow;
    return root;
}

}  // namespace mr
