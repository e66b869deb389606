/*
 * Builds the daily bonus overlay and supplies the list with its entries and row builder.
 * buildDailyBonusPanel creates the card, the row group and the countdown label, then binds them to
 * a DailyBonus component on a holder object. That component calls buildRow once per entry when it
 * awakes, and each row's click goes to its own DailyBonusItem.
 */
#include "menus/DailyBonus.h"
#include "menus/DailyBonusItem.h"
#include "menus/RewardPanels.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiBuild.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr {

namespace {
struct Entry {
    const char* title;
    int reward;
    DailyBonus::RewardType type;
};
// Seven days of entries, in day order; cash and energy are what the list credits.
const Entry kEntries[] = {
    {"DAY 1", 100, DailyBonus::RewardType::Cash},  {"DAY 2", 5, DailyBonus::RewardType::Energy},
    {"DAY 3", 250, DailyBonus::RewardType::Cash},  {"DAY 4", 10, DailyBonus::RewardType::Energy},
    {"DAY 5", 500, DailyBonus::RewardType::Cash},  {"DAY 6", 15, DailyBonus::RewardType::Energy},
    {"DAY 7", 1000, DailyBonus::RewardType::Cash},
};

// Passed to the list as itemPrefab. It only creates and binds widgets; the list calls SetData on
// the returned item afterwards.
DailyBonusItem& buildRow(GameObject& parent) {
    using ui::RectDef;
    Engine& engine = parent.engine();
    // Counted before the row is added, so the names run from DailyBonusItem0 upwards in an empty
    // group.
    const int n = static_cast<int>(parent.childCount());
    auto& bg = ui::createButton(parent, "DailyBonusItem" + std::to_string(n), {.size = {820, 120}},
                                {.color = palette::kCardSoft, .raisedEdge = false, .glossy = false});
    GameObject& row = bg.gameObject();
    auto& item = row.addComponent<DailyBonusItem>();
    item.icon = refOf(&ui::createImage(row, "icon", RectDef::pinned({0, 0.5f}, {20, 0}, {90, 90}),
                                       {.preserveAspect = true, .raycastTarget = false}));
    item.title = refOf(&ui::createText(
        row, "title", RectDef::pinned({0, 0.5f}, {130, 0}, {220, 90}),
        {.fontSize = 46, .color = palette::kNavy, .alignment = ui::TextAnchor::MiddleLeft, .bold = true}));
    item.reward = refOf(
        &ui::createText(row, "reward", RectDef::pinned({0, 0.5f}, {360, 0}, {240, 90}),
                        {.fontSize = 44, .color = palette::kInk, .alignment = ui::TextAnchor::MiddleLeft}));
    // The listener holds a Ref rather than a plain reference, so a click after the item is gone
    // does nothing.
    Ref<DailyBonusItem> self = refOf(&item);
    bg.onClick.addListener([self] {
        if (self) self->OnItemClick();
    });
    // The whole row is the button, so this image leaves raycasts alone. It shares its rectangle
    // with the DONE text: SetData shows one for a claimable entry, the other for a collected one,
    // and neither for an entry still to come.
    auto& claim = ui::createImage(row, "claim", RectDef::pinned({1, 0.5f}, {-20, 0}, {190, 90}),
                                  {.color = palette::kGreenDeep, .cornerRadius = 30, .raycastTarget = false});
    ui::createText(claim.gameObject(), "Label", RectDef::fill(),
                   {.text = "CLAIM", .fontSize = 42, .color = palette::kWhite, .bold = true});
    item.claim = claim.gameObject().ref();
    auto& done = ui::createText(row, "claimed", RectDef::pinned({1, 0.5f}, {-20, 0}, {190, 90}),
                                {.text = "DONE", .fontSize = 42, .color = palette::kForest, .bold = true});
    item.claimed = done.gameObject().ref();
    (void)engine;
    return item;
}
}  // namespace

GameObject& buildDailyBonusPanel(GameObject& parent) {
    using ui::RectDef;
    Engine& engine = parent.engine();
    GameObject& card = buildOverlay(parent, "DailyBonus", "DAILY BONUS", 1320);
    GameObject& root = *card.parent();
    GameObject& group = ui::createElement(card, "uiGroup", RectDef::fill({60, 60, 180, 170}));
    // Seven rows of 120 with six gaps of 14 need 924 units of height; more entries need a taller
    // group.
    auto& layout = group.addComponent<ui::VerticalLayoutGroup>();
    layout.spacing = 14;
    auto& label = ui::createText(card, "nextRewarTime", RectDef::pinned({0.5f, 0}, {0, 50}, {800, 90}),
                                 {.fontSize = 54, .color = palette::kRust, .bold = true});
    // The overlay starts hidden, so the list is built when the panel first opens, on that day.
    GameObject& holder = ui::createElement(card, "DailyBonusList", RectDef::fill());
    // DailyBonus::awake reads the group, the row builder and the entries, and builds nothing
    // without the first two, so all are set before the overlay first opens.
    auto& bonus = holder.addComponent<DailyBonus>();
    bonus.uiGroup = group.ref();
    bonus.nextRewarTime = refOf(&label);
    bonus.itemPrefab = buildRow;
    for (const Entry& e : kEntries) {
        // Everything but cash gets the bolt, which fits a table of cash and energy. Another reward
        // type would need its own icon here and its own credit in DailyBonusItem::OnItemClick.
        const char* icon = e.type == DailyBonus::RewardType::Cash ? art::kCash : art::kBolt;
        bonus.rewardItems.push_back(
            {.title = e.title, .icon = gameArt(engine, icon), .reward = e.reward, .rewardType = e.type});
    }
    return root;
}

}  // namespace mr
