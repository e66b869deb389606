// The daily reward and the daily bonus list on a clock set by hand, through the real menu.

#include <gtest/gtest.h>

#include "menus/DailyBonus.h"
#include "menus/DailyBonusItem.h"
#include "menus/DailyReward.h"
#include "menus/DailyRewardClaim.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/time/WallClock.h"
#include "tests/menus/front/MenuFixture.h"

namespace mr::menutest {
namespace {

class Daily : public MenuTest {
protected:
    // Set the clock before opening the menu, because the menu decides on the reward while it
    // opens.
    void at(const DateTime& t) { WallClock::of(*engine).set(t); }
    PrefsStore& prefs() { return *engine->system<PrefsStore>(); }
    // A menu visit at time t: the reward state as the menu decides it.
    DailyRewardClaim& visit(const DateTime& t) {
        at(t);
        openMenu();
        run(1.2f);  // the claim panel opens a second after the menu
        EXPECT_NE(DailyReward::Instance, nullptr);
        // The panel is found by name even while it is inactive, so a visit without a due reward
        // can return it too.
        return *find("DailyRewardClaim")->getComponent<DailyRewardClaim>();
    }
    // Opens the panel directly instead of through a menu button, then gives the list a second to
    // fill.
    DailyBonus& openBonus() {
        GameObject* panel = find("DailyBonus");
        panel->setActive(true);
        run(1.0f);
        return *DailyBonus::Instance;
    }
};

TEST_F(Daily, FirstStartHasNoRewardAndTheNextDayRefillsEnergy) {
    const DateTime first = DateTime::local(2025, 3, 1, 10, 15, 30, 60);
    DailyRewardClaim& claim = visit(first);
    EXPECT_FALSE(DailyReward::Instance->IsAvailable);
    EXPECT_FALSE(claim.gameObject().activeSelf());
    // The first visit stores its time although it pays nothing, so the next day has something to
    // compare with. The offset of 60 minutes is written as +01:00.
    EXPECT_EQ(prefs().getString("LastRewardTime"), "2025-03-01T10:15:30.0000000+01:00");

    // Energy is lowered to 3 so the refill shows. The first reward brings it to 10.
    profile->setEnergy(3);
    DailyRewardClaim& next = visit(first.addSeconds(86400));
    ASSERT_TRUE(DailyReward::Instance->IsAvailable);
    EXPECT_TRUE(next.gameObject().activeInHierarchy()) << "a due reward opens its panel";
    EXPECT_EQ(next.rewardIndex, 0);
    next.OnClaimReward();
    EXPECT_EQ(profile->Energy(), 10);
    EXPECT_EQ(prefs().getInt("LastReward"), 1);
    EXPECT_FALSE(DailyReward::Instance->IsAvailable);
}

TEST_F(Daily, WhenARewardIsDue) {
    struct Case {
        const char* name;
        std::string stored;
        DateTime now;
        bool due;
    };
    // The calendar date decides, not the hours passed. From 23:50, five minutes lead to 23:55 on
    // the same date and nothing is due, while twenty minutes lead to 00:10 on the next date and a
    // reward is due. A clock set back a day also lands on another date, so it counts as due; one
    // set back an hour does not.
    const DateTime evening = DateTime::local(2025, 5, 10, 23, 50);
    const Case cases[] = {
        {"same day", evening.roundTrip(), evening.addSeconds(5 * 60), false},
        {"past midnight", evening.roundTrip(), evening.addSeconds(20 * 60), true},
        {"24 hours", evening.roundTrip(), evening.addSeconds(86400), true},
        {"clock set back a day", evening.roundTrip(), evening.addSeconds(-86400), true},
        {"clock set back an hour", evening.roundTrip(), evening.addSeconds(-3600), false},
        {"new year's night", DateTime::local(2025, 12, 31, 23, 50).roundTrip(),
         DateTime::local(2026, 1, 1, 0, 10), true},
        {"unreadable time", "last tuesday", evening, false},
    };
    // Each case stores its own last time and sets the clock before the menu is loaded again, so no
    // case depends on the one before it. A stored text that is not a time leaves the reward not
    // due.
    for (const Case& c : cases) {
        prefs().setString("LastRewardTime", c.stored);
        at(c.now);
        openMenu();
        EXPECT_EQ(DailyReward::Instance->IsAvailable, c.due) << c.name;
    }
}

TEST_F(Daily, TheCycleWrapsAfterSevenClaimsAndPicturesWrapByTheirCount) {
    DateTime t = DateTime::local(2025, 4, 1, 9);
    prefs().setString("LastRewardTime", t.roundTrip());
    // Every visit comes one day after the previous claim, so a reward is due each time.
    for (int day = 1; day <= 7; ++day) {
        DailyRewardClaim& claim = visit(t.addSeconds(86400.0 * day));
        ASSERT_TRUE(DailyReward::Instance->IsAvailable) << day;
        claim.OnClaimReward();
    }
    // The stored number counts claims and reaches 7. On the eighth day the index has wrapped to 0.
    EXPECT_EQ(prefs().getInt("LastReward"), 7);
    visit(t.addSeconds(86400.0 * 8));
    EXPECT_EQ(DailyReward::Instance->RewardIndex, 0);

    // With five pictures step 6 shows picture 1 and pays 1000 cash.
    prefs().setInt("LastReward", 6);
    DailyRewardClaim& claim = visit(t.addSeconds(86400.0 * 9));
    // The visit has already shown the panel with the full picture list. It is hidden, cut to five
    // pictures and shown again so that the index is worked out anew: 6 modulo 5 is 1.
    claim.gameObject().setActive(false);
    claim.rewards.resize(5);
    claim.Show();
    EXPECT_EQ(claim.rewardIndex, 1);
    const int cash = profile->Cash();
    claim.OnClaimReward();
    EXPECT_EQ(profile->Cash(), cash + 1000);
}

TEST_F(Daily, BonusListOneEntryADay) {
    const DateTime day1 = DateTime::local(2025, 6, 10, 10, 15, 20);
    at(day1);
    openMenu();
    DailyBonus& bonus = openBonus();
    ASSERT_EQ(bonus.groupList.size(), 7u);
    DailyBonusItem& first = *bonus.groupList[0];
    EXPECT_TRUE(first.claim->activeSelf());
    // The entry that can be claimed today is drawn larger than normal.
    EXPECT_FLOAT_EQ(first.gameObject().transform().localScale().x, 1.12f);
    EXPECT_EQ(first.reward->text, "100/Cash");
    EXPECT_EQ(bonus.nextRewarTime->text, "Claim Your Reward");
    const int cash = profile->Cash();
    first.OnItemClick();
    EXPECT_EQ(profile->Cash(), cash + 100) << "a cash entry credits its amount";
    run(0.1f);
    // At 10:15:20 the text is 23 - 10 = 13 hours, 60 - 15 = 45 minutes and 60 - 20 = 40 seconds.
    EXPECT_EQ(bonus.nextRewarTime->text, "13:45:40");

    // Same day again: entry 0 collected, nothing claimable.
    openMenu();
    DailyBonus& again = openBonus();
    EXPECT_TRUE(again.groupList[0]->claimed->activeSelf());
    EXPECT_FALSE(again.groupList[1]->claim->activeSelf());

    struct Case {
        const char* name;
        DateTime when;
        int claimable;
    };
    // Only entry 0 has been collected and nothing is claimed in this loop, so entry 1 stays the
    // open one however many days go by.
    const Case later[] = {{"next day", day1.addSeconds(86400), 1},
                          {"a week later", day1.addSeconds(8 * 86400), 1},
                          {"new year", DateTime::local(2026, 1, 1, 9), 1}};
    for (const Case& c : later) {
        at(c.when);
        openMenu();
        DailyBonus& list = openBonus();
        EXPECT_TRUE(list.HasReward) << c.name;
        EXPECT_EQ(list.rewardIndex, c.claimable) << c.name;
    }
}

// The parts are subtracted separately with no carry, so a full hour such as 22:00:00 reads
// 01:60:60 instead of 02:00:00.
TEST(DailyBonusText, CountdownCountsMinutesAndSecondsFromSixty) {
    EXPECT_EQ(DailyBonus::countdownText(DateTime::local(2025, 1, 1, 10, 15, 20)), "13:45:40");
    EXPECT_EQ(DailyBonus::countdownText(DateTime::local(2025, 1, 1, 22, 0, 0)), "01:60:60");
}

}  // namespace
}  // namespace mr::menutest
