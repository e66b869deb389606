/*
 * Creates the reward panels under the canvas and puts the buttons that open them on the main
 * screen. The bonus and wheel buttons go into the side columns, which are then resized for four
 * entries, while the awards and ranks buttons sit beside the level badge. The daily reward has no
 * button here; a small component on the main screen shows it after a delay.
 */
#include "menus/DailyRewardClaim.h"
#include "menus/LeaderBoard.h"
#include "menus/MagicWheelManager.h"
#include "menus/RewardPanels.h"
#include "platform/core/Engine.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiBuild.h"
#include "profile/GlobalConstant.h"
#include "sound/SoundController.h"
#include "ui/Palette.h"

namespace mr {

namespace {
using ui::RectDef;

// Opens the daily reward panel once the menu's opening fade is over.
class DailyRewardPrompt : public Component {
public:
    // Assigned after the component is added. It is read only when the delayed call fires a second
    // later, so it is set by then.
    Ref<DailyRewardClaim> claim;
    void start() override {
        invoke("ShowDailyReward", 1.0f, [this] {
            if (DailyRewardClaim* c = claim.get()) c->Show();
        });
    }
};

// The returned handler keeps a reference, so it does nothing but click once the panel is gone.
// Moving the panel to last sibling draws it over the others under the same parent.
std::function<void()> opener(GameObject& panel) {
    return [p = panel.ref()] {
        if (SoundController::Instance) SoundController::Instance->Click(1);
        if (GameObject* o = p.get()) {
            o->setActive(true);
            o->setAsLastSibling();
        }
    };
}

void columnButton(GameObject* column, const std::string& name, const std::string& label, uint32_t color,
                  std::function<void()> onClick) {
    // A main screen without this column simply goes without the button.
    if (!column) return;
    ui::createButton(*column, name, {.size = {230, 150}},
                     {.label = label,
                      .color = ui::rgb(color),
                      .fontSize = 42,
                      .cornerRadius = 52,
                      .onClick = std::move(onClick)});
}
}  // namespace

void installRewardPanels(GameObject& canvas, GameObject& mainScreen) {
    DailyRewardClaim& daily = buildDailyRewardPanel(canvas);
    GameObject& bonus = buildDailyBonusPanel(canvas);
    MagicWheelManager& wheel = buildWheelPanel(canvas);
    GameObject& achievements = buildAchievementsPanel(canvas);
    GameObject* left = mainScreen.find("LeftColumn");
    GameObject* right = mainScreen.find("RightColumn");
    columnButton(left, "OpenDailyBonus", "DAILY", 0xC2571A, opener(bonus));
    columnButton(right, "OpenLuckyWheel", "WHEEL", 0xB0306A, opener(wheel.gameObject()));
    // Four buttons a column: a little shorter, the column a little lower, clear of the level badge
    // above and PLAY below; far enough apart that an AD badge leaning out of a button's corner
    // stays off the button above.
    for (GameObject* column : {left, right}) {
        if (!column) continue;
        if (auto* layout = column->getComponent<ui::VerticalLayoutGroup>()) layout->spacing = 52;
        if (auto* rt = column->getComponent<ui::RectTransform>()) {
            // Four buttons of 150 and three gaps of 52 make 756. Change the button height, the
            // spacing above and this sum together.
            rt->sizeDelta.y = 4 * 150 + 3 * 52;
            rt->anchoredPosition.y = -86;
        }
        // Also resizes the buttons that were in the column before, so that all entries match the
        // sum.
        for (const auto& child : column->children())
            if (auto* rt = child->getComponent<ui::RectTransform>()) rt->sizeDelta.y = 150;
    }
    // Without a badge the pills hang from the main screen itself.
    GameObject* badge = mainScreen.find("LevelBadge");
    GameObject& pills = badge ? *badge->parent() : mainScreen;
    const float y = -520.0f;
    ui::createButton(pills, "OpenAchievements", RectDef::pinned({0.5f, 1}, {-330, y}, {240, 84}),
                     {.label = "AWARDS",
                      .color = palette::kCobalt,
                      .fontSize = 38,
                      .cornerRadius = 42,
                      .onClick = opener(achievements)});
    if (GlobalConstant::fakeLeaderBoard) {
        LeaderBoard& board = buildLeaderBoardPanel(canvas);
        // The board component sits two levels below the overlay's root, and the root is what has
        // to be activated. Changing the nesting in buildLeaderBoardPanel breaks this climb.
        GameObject& boardPanel = *board.gameObject().parent()->parent();
        ui::createButton(pills, "OpenLeaderBoard", RectDef::pinned({0.5f, 1}, {330, y}, {240, 84}),
                         {.label = "RANKS",
                          .color = palette::kCobalt,
                          .fontSize = 38,
                          .cornerRadius = 42,
                          .onClick = opener(boardPanel)});
    }
    mainScreen.addComponent<DailyRewardPrompt>().claim = refOf(&daily);
}

}  // namespace mr
