#pragma once
// The menu's reward and record panels, each an overlay over the main menu that opens from its
// button and closes with its close control (or the back key): the daily reward claim, the daily
// bonus list, the lucky wheel, achievements with statistics, and the world leaderboard.

#include <string>

namespace mr {

class GameObject;
class DailyRewardClaim;
class LeaderBoard;
class MagicWheelManager;
class StoreUI;
namespace ui {
struct RectDef;
}

// A dimmed full-screen overlay (inactive) named name under parent, with a card of the given height,
// a title and a close control "Close" + name; returns the card.
GameObject& buildOverlay(GameObject& parent, const std::string& name, const std::string& title, float height);

DailyRewardClaim& buildDailyRewardPanel(GameObject& parent);
GameObject& buildDailyBonusPanel(GameObject& parent);
MagicWheelManager& buildWheelPanel(GameObject& parent);
GameObject& buildAchievementsPanel(GameObject& parent);
LeaderBoard& buildLeaderBoardPanel(GameObject& parent);
// The store's pack list (a row per pack type, each a StoreItem) in rect under parent.
StoreUI& buildStorePacks(GameObject& parent, const ui::RectDef& rect);

}  // namespace mr

namespace mr {
// Builds every panel above under canvas and their buttons on the main screen (into its columns
// "LeftColumn" and "RightColumn", beside its "LevelBadge"); the daily reward panel opens by itself
// once the menu is up when a reward is due.
void installRewardPanels(GameObject& canvas, GameObject& mainScreen);
class MainMenuTutorial;
// The first-visit tutorial (PLAY, then the garage's race control) and the first shape upgrade's,
// with their blockers and indicator, under the menu canvas.
MainMenuTutorial& installMenuTutorial(GameObject& canvas);
}  // namespace mr
