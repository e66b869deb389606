// The lucky wheel, the achievement and statistic panels and the world leaderboard, in the real menu.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "menus/AchievementItem.h"
#include "menus/FakePlayerNamaManager.h"
#include "menus/GameAchievement.h"
#include "menus/LeaderBoard.h"
#include "menus/MagicWheelManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/Resources.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/ProgressRecords.h"
#include "tests/menus/front/MenuFixture.h"

namespace mr::menutest {
namespace {

class Rewards : public MenuTest {
protected:
    PrefsStore& prefs() { return *engine->system<PrefsStore>(); }
    // Activates the panel directly, whatever button leads to it in the menu, and runs a few frames
    // so that its contents are filled in.
    GameObject& open(const std::string& panel) {
        GameObject* p = find(panel);
        EXPECT_NE(p, nullptr) << panel;
        p->setActive(true);
        run(0.1f);
        return *p;
    }
    MagicWheelManager& wheel() { return *open("LuckyWheel").getComponent<MagicWheelManager>(); }
    // Raises the click event itself instead of sending a tap, so it first checks that the button
    // would accept one. A failed check leaves only this helper; the calling test goes on.
    void tapButton(const Ref<ui::Button>& b) {
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->isInteractable());
        b->onClick.invoke();
    }
};

TEST_F(Rewards, WheelGivesOneFreeSpinADay) {
    const DateTime morning = DateTime::local(2025, 7, 1, 10, 15, 20);
    WallClock::of(*engine).set(morning);
    openMenu();
    MagicWheelManager& w = wheel();
    EXPECT_TRUE(w.IsFreeSpin);
    EXPECT_TRUE(w.freeButton->interactable);
    EXPECT_EQ(w.freeText->text, "Play");

    openMenu();  // the same day: the first frame of the last visit used up the free spin
    MagicWheelManager& same = wheel();
    EXPECT_FALSE(same.freeButton->interactable);
    EXPECT_EQ(same.freeText->text, "13:45:40");

    // The free spin comes back with a new date. A whole week keeps the time of day the same, so
    // only the date can make the difference.
    WallClock::of(*engine).set(morning.addSeconds(7 * 86400));
    openMenu();
    EXPECT_TRUE(wheel().freeButton->interactable);
}

TEST_F(Rewards, ASpinTurnsFiveTurnsPlusTheSegmentAndEndsOnIt) {
    openMenu();
    MagicWheelManager& w = wheel();
    // From rest at 30 degrees, a wheel of one segment at 90.
    w._startAngle = 30;
    w.wheel->transform().setLocalEulerAngles({0, 0, 30});
    // The spin picks its item itself. With all the items at 90 degrees the final angle is known
    // whichever one it picks.
    for (auto& item : w.items) item.angle = 90;
    tapButton(w.freeButton);
    // Five full turns plus the segment, 5 * 360 + 90 = 1890. The 30 degrees the wheel starts from
    // are not added.
    EXPECT_FLOAT_EQ(w._finalAngle, 1890.0f);
    // Two samples bracket the spin: it still turns after 2 seconds and has stopped by 4.2, and the
    // card must not appear before the stop.
    run(2.0f);
    EXPECT_TRUE(w._isStarted);
    EXPECT_FALSE(w.rewardCard->activeSelf());
    run(2.2f);
    EXPECT_FALSE(w._isStarted);
    // The end angle is folded back into one turn, 1890 - 5 * 360 = 90, and becomes the start of
    // the next spin.
    EXPECT_FLOAT_EQ(w._startAngle, 90.0f);
    // Adding 360 before the remainder brings a slightly negative angle into the range from 0 to
    // 360.
    EXPECT_NEAR(std::fmod(w.wheelAngle() + 360.0f, 360.0f), 90.0f, 0.01f);
    EXPECT_TRUE(w.rewardCard->activeSelf());
    EXPECT_EQ(w.title->text, w.items[static_cast<size_t>(w.currentItem)].name);
    EXPECT_TRUE(w.playButton->interactable) << "the paid spin is open again";
    EXPECT_FALSE(w.freeButton->interactable);
}

TEST_F(Rewards, PaidSpinChargesThePriceAndTheClaimCreditsTheCard) {
    openMenu();
    MagicWheelManager& w = wheel();
    struct Case {
        int cash;
        bool spins;
    };
    // The two amounts sit on either side of the price of 300. The refused one must come first,
    // because the second leaves the wheel turning.
    for (const Case c : {Case{299, false}, Case{300, true}}) {
        profile->setCash(c.cash);
        w.playButton->onClick.invoke();
        EXPECT_EQ(w._isStarted, c.spins) << c.cash;
    }
    EXPECT_EQ(profile->Cash(), 0) << "a paid spin costs its price";
    run(4.5f);
    const MagicWheelManager::Item& won = w.items[static_cast<size_t>(w.currentItem)];
    // Both balances are read after the spin has been paid for and before the claim, so the
    // difference is the reward alone.
    const int cash = profile->Cash(), energy = profile->Energy();
    tapButton(w.claimButton);
    EXPECT_FALSE(w.rewardCard->activeSelf());
    if (won.type == MagicWheelManager::RewardType::Cash)
        EXPECT_EQ(profile->Cash(), cash + won.reward);
    else
        EXPECT_EQ(profile->Energy(), energy + won.reward);
    // The event is raised again although the card is closed. A card pays either cash or energy, so
    // the sum of both may grow by the reward only once, whichever it was.
    w.claimButton->onClick.invoke();
    EXPECT_EQ(profile->Cash() + profile->Energy(), cash + energy + won.reward) << "one card, one credit";
}

TEST_F(Rewards, TheBackKeyClosesTheOpenPanelFirst) {
    UIScreenHandler& h = openMenu();
    for (const char* panel : {"LuckyWheel", "DailyBonus", "Achievements", "LeaderBoardPanel"}) {
        open(panel);
        // On the main screen this key otherwise opens the exit confirmation. An open panel has to
        // use up the press, so the screen must still be Main afterwards.
        engine->input().keyDown(Key::Escape);
        run(1.0f / 60.0f);
        engine->input().keyUp(Key::Escape);
        run(0.5f);
        EXPECT_FALSE(find(panel)->activeSelf()) << panel;
        EXPECT_EQ(h.currentScreen, UIScreenHandler::ScreenType::Main) << panel;
    }
}

TEST_F(Rewards, AnEmptyWheelCannotSpin) {
    openMenu();
    // wheel() would activate the panel at once. Here the items must be gone before the panel first
    // runs, so it is looked up while closed.
    GameObject& panel = *find("LuckyWheel");
    auto& w = *panel.getComponent<MagicWheelManager>();
    w.items.clear();
    panel.setActive(true);
    run(0.1f);
    EXPECT_FALSE(w.playButton->interactable);
    EXPECT_FALSE(w.freeButton->interactable);
}

TEST_F(Rewards, AchievementRowsFillCollectAndPayOnce) {
    // The records are written before the menu opens, so the rows find them when they fill.
    profile->UpdateStatistic(Statistic::Type::Level, 1);
    profile->UpdateStatistic(Statistic::Type::CashPickup, 3);
    openMenu();
    GameObject& panel = open("Achievements");
    AchievementItem* first = panel.find("Card/AchievementList")->getComponentInChildren<AchievementItem>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name(), "First Finish");
    EXPECT_EQ(first->count->text, "1 / 1");
    EXPECT_FLOAT_EQ(first->filler->fillAmount, 1.0f);
    EXPECT_TRUE(first->completed->gameObject().activeSelf());
    EXPECT_FALSE(first->collected->activeSelf());
    const int gold = profile->Gold();
    // The first click pays 50 gold and swaps the collect button for the collected mark.
    first->completed->onClick.invoke();
    EXPECT_FALSE(first->completed->gameObject().activeSelf());
    EXPECT_TRUE(first->collected->activeSelf());
    EXPECT_EQ(profile->Gold(), gold + 50);
    // Calling Collect directly goes past the hidden button, so this checks that the row itself
    // refuses to pay twice.
    first->Collect();
    EXPECT_EQ(profile->Gold(), gold + 50);
    EXPECT_EQ(prefs().getInt("AchievementCollected_0"), 1);

    StatisticItem* pickups = nullptr;
    // The row is found by its type, so the order of the list does not matter.
    for (StatisticItem* s : panel.getComponentsInChildren<StatisticItem>())
        if (s->item.type == Statistic::Type::CashPickup) pickups = s;
    ASSERT_NE(pickups, nullptr);
    EXPECT_EQ(pickups->count->text, "03");
}

TEST(Records, StatisticCountsShowTwoDigitsAndTheRecordsSaturate) {
    Engine engine;
    GameObject& o = engine.createObject("Row");
    auto& row = o.addComponent<StatisticItem>();
    auto& label = engine.createObject("count", &o).addComponent<ui::Text>();
    row.count = refOf(&label);
    Statistic::Item record;
    record.Count = 3.4f;
    row.SetData(record);
    EXPECT_EQ(label.text, "03");

    PrefsStore prefs;
    // The count already stands at the largest int, so adding 5 must leave it there instead of
    // overflowing.
    ProgressRecords::add(prefs, Achievement::Type::Mission, INT_MAX);
    ProgressRecords::add(prefs, Achievement::Type::Mission, 5);
    EXPECT_EQ(ProgressRecords::count(prefs, Achievement::Type::Mission), INT_MAX);
    // Day 100 is noted twice but counts once, and day 101 makes it two.
    ProgressRecords::notePlayDay(prefs, 100);
    ProgressRecords::notePlayDay(prefs, 100);
    ProgressRecords::notePlayDay(prefs, 101);
    EXPECT_EQ(ProgressRecords::count(prefs, Achievement::Type::DaysPlayed), 2);
}

class Board : public Rewards {
protected:
    LeaderBoard& show() {
        openMenu();
        open("LeaderBoardPanel");
        return *find("LeaderBoard")->getComponent<LeaderBoard>();
    }
    // The rank texts from the top row to the bottom one, as the player reads them.
    std::vector<std::string> ranks(LeaderBoard& b) {
        std::vector<std::string> out;
        for (const auto& t : b._fakeNumbersTexts) out.push_back(t->text);
        return out;
    }
    // Finds the player's row by its text. The result is -1 when no row says "YOU", which cannot
    // match an expected row.
    int youRow(LeaderBoard& b) {
        for (size_t i = 0; i < b._fakeNamesTexts.size(); ++i)
            if (b._fakeNamesTexts[i]->text == "YOU") return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Board, FirstShowingCountsDownToRank980InTheFourthRow) {
    openMenu();
    // The panel is activated without open(), whose run of a tenth of a second would skip the first
    // steps of the count.
    find("LeaderBoardPanel")->setActive(true);
    LeaderBoard& b = *find("LeaderBoard")->getComponent<LeaderBoard>();
    std::vector<std::string> shown;
    // Looks at the fourth row after each frame and keeps a text only when it changes, so the list
    // holds every step once, in order.
    for (int frame = 0; frame < 120; ++frame) {
        engine->advance(1.0f / 60.0f);
        if (shown.empty() || shown.back() != b._fakeNumbersTexts[3]->text)
            shown.push_back(b._fakeNumbersTexts[3]->text);
    }
    // The stored rank is already 15 below the one on show, 980 - 15 = 965, ready for the next
    // showing.
    EXPECT_EQ(prefs().getInt("WorldRankFake"), 965);
    EXPECT_EQ(shown, (std::vector<std::string>{"#989", "#988", "#987", "#986", "#985", "#984", "#983", "#982",
                                               "#981", "#980"}));
    run(1.5f);
    EXPECT_TRUE(b.settled());
    EXPECT_EQ(youRow(b), 3);
    EXPECT_EQ(ranks(b)[3], "#980");
    EXPECT_EQ(ranks(b)[0], "#977");
    EXPECT_EQ(ranks(b)[4], "#981");
    EXPECT_EQ(b._fakeNamesTexts[3]->color, glm::vec4(0, 1, 0, 1));
}

TEST_F(Board, LowRanksEndNearTheTop) {
    struct Case {
        int stored;
        int row;
        int after;
    };
    // Rank 3 belongs in the third row, index 2, and -40 is held at the top row. The stored value
    // still drops by 15 without a floor: 3 becomes -12 and -40 becomes -55.
    for (const Case c : {Case{3, 2, -12}, Case{-40, 0, -55}}) {
        prefs().setInt("WorldRankFake", c.stored);
        LeaderBoard& b = show();
        run(1.5f);
        EXPECT_EQ(prefs().getInt("WorldRankFake"), c.after) << c.stored;
        EXPECT_EQ(youRow(b), c.row) << c.stored;
        // The rows above the player must be numbered from #1. With the player in the top row there
        // are none to check.
        for (int r = 0; r < c.row; ++r)
            EXPECT_EQ(ranks(b)[static_cast<size_t>(r)], "#" + std::to_string(r + 1));
    }
}

TEST_F(Board, TheDoubledRankShowsThePlayerAddedFirst) {
    LeaderBoard& b = show();
    // Entries 15 and 16 both carry this rank, and the lookup has to return the earlier of the two.
    const int doubled = b._playerId + 11;
    const auto* first = b.playerAt(doubled);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, &b._players[15]) << "i = 0 is the first player at p + 1";
    EXPECT_EQ(b._players[16].second, doubled);
}

TEST_F(Board, TooFewNamesLeaveTheBoardEmpty) {
    // The names are replaced before the menu loads, so the board is built from these three. That
    // is too few to fill it, and it must stay empty and never report that it has settled.
    engine->resources().registerText("PlayerNames", "Ann,Bo,Cy");
    LeaderBoard& b = show();
    run(1.5f);
    EXPECT_TRUE(b._players.empty());
    EXPECT_FALSE(b.settled());
}

TEST(PlayerNames, SplitOnCommasAndLineFeedsKeepingEmptyEntries) {
    // Only the comma and the line feed split, so the carriage return stays on "c". The last comma
    // has nothing on either side and gives two empty entries.
    EXPECT_EQ(FakePlayerNamaManager::splitNames("a,b\nc\r\n,"),
              (std::vector<std::string>{"a", "b", "c\r", "", ""}));
    // An empty text gives one empty name, not an empty list.
    EXPECT_EQ(FakePlayerNamaManager::splitNames(""), (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace mr::menutest
