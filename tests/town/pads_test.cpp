// Construction pads: the payments step by step, the 1-coin and 0-coin rules, completion on the step
// after the price, the island unlocks, and Coins equal to Gold at every step.

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "tests/town/TownFixture.h"
#include "town/BuildingMaker.h"
#include "town/LevelManager.h"
#include "town/Player.h"

namespace mr::towntest {
namespace {

// The step tests disable a pad and call its fixedUpdate() through stepPad(), so the number of
// payments is exact; the rate test leaves the pad to the engine. The helpers look objects up in
// the loaded town, so loadTown() has to come first.
class Pads : public TownTest {
protected:
    BuildingMaker& pad(int index) {
        for (BuildingMaker* m : engine->findObjectsOfType<BuildingMaker>(true))
            if (m->index == index) return *m;
        throw std::runtime_error("no pad");
    }
    LevelManager& manager() { return *engine->findObjectOfType<LevelManager>(true); }
    Collider& playerCollider() { return *Player::Instance->gameObject().getComponent<Collider>(); }
    // One physics step of the pad, by hand (the engine's own steps are switched off for it).
    void stepPad(BuildingMaker& m) { m.fixedUpdate(); }
};

TEST_F(Pads, PaymentsStepByStepWithTheOneAndZeroCoinRules) {
    struct Step {
        float spent;
        int coins;
        bool spending, finished;
        const char* label;
        const char* percent;
    };
    struct Case {
        const char* name;
        float price;
        int balance;
        std::vector<Step> steps;
    };
    // Each row of steps is the state after one step. The first step after entry takes no coins;
    // later ones take 2, or 1 when that is the whole balance. Price 5 is therefore passed at 6
    // (6/5 = 120%), and the step after that charges nothing and finishes the building.
    const Case cases[] = {
        {"price 5 takes 2, 2, 2 and completes on the next step",
         5.0f,
         100,
         {{0, 100, true, false, "0/5$", "0%"},
          {2, 98, true, false, "2/5$", "40%"},
          {4, 96, true, false, "4/5$", "80%"},
          {6, 94, true, false, "6/5$", "120%"},
          {6, 94, false, true, "6/5$", "120%"}}},
        {"a balance of 1 pays 1, then the pad stops",
         5.0f,
         1,
         {{0, 1, true, false, "0/5$", "0%"},
          {1, 0, true, false, "1/5$", "20%"},
          {1, 0, false, false, "1/5$", "20%"}}},
        {"a balance of 0 stops at once", 5.0f, 0, {{0, 0, false, false, "0/5$", "0%"}}},
        {"a fractional price prints in its shortest form",
         2.5f,
         10,
         {{0, 10, true, false, "0/2.5$", "0%"},
          {2, 8, true, false, "2/2.5$", "80%"},
          {4, 6, true, false, "4/2.5$", "160%"},
          {4, 6, false, true, "4/2.5$", "160%"}}},
    };
    loadTown();
    int padIndex = 0;
    for (const Case& c : cases) {
        // Each case takes its own pad, 0 to 3, so amounts spent in one do not count in the next.
        BuildingMaker& m = pad(padIndex++);
        m.setEnabled(false);
        m.Price = c.price;
        m.TimeBeforeSpending = 0.0f;
        m.start();  // the labels for the new price
        manager().setCoins(c.balance);
        m.onTriggerEnter(playerCollider());
        // Entering starts the spending even with a balance of 0; it is the first step that stops
        // it.
        ASSERT_TRUE(m.spending) << c.name;
        int n = 0;
        for (const Step& s : c.steps) {
            stepPad(m);
            ++n;
            EXPECT_EQ(m.Spent, s.spent) << c.name << " step " << n;
            EXPECT_EQ(manager().Coins(), s.coins) << c.name << " step " << n;
            EXPECT_EQ(profile->Gold(), manager().Coins()) << c.name << " step " << n;
            EXPECT_EQ(m.spending, s.spending) << c.name << " step " << n;
            EXPECT_EQ(m.Building->activeSelf(), s.finished) << c.name << " step " << n;
            EXPECT_EQ(m.AmountFilled->text, s.label) << c.name << " step " << n;
            EXPECT_EQ(m.FilledPercentage->text, s.percent) << c.name << " step " << n;
            // The counter is saved at each step, so a restart can pick up a half-paid building.
            // The cast loses nothing here, as payments are whole coins even for a price of 2.5.
            EXPECT_EQ(prefs().getInt("BuidingAmountSpent" + std::to_string(m.index)),
                      static_cast<int>(s.spent))
                << c.name << " step " << n;
        }
    }
}

TEST_F(Pads, AStoppedPadGoesOnOnlyWhenEnteredAgain) {
    loadTown();
    BuildingMaker& m = pad(0);
    m.setEnabled(false);
    m.TimeBeforeSpending = 0.0f;
    manager().setCoins(0);
    m.onTriggerEnter(playerCollider());
    stepPad(m);
    EXPECT_FALSE(m.spending);
    manager().setCoins(50);
    // Two steps, because the first step after an entry pays nothing and one alone would prove
    // little. After the new entry below, the same two steps pay 2 once.
    stepPad(m);
    stepPad(m);
    EXPECT_EQ(m.Spent, 0.0f) << "coins arriving do not restart a stopped pad";
    m.onTriggerExit(playerCollider());
    m.onTriggerEnter(playerCollider());
    stepPad(m);
    stepPad(m);
    EXPECT_EQ(m.Spent, 2.0f);
}

TEST_F(Pads, TheThirdBuildingOfAnIslandUnlocksTheNextAndTheFourthChangesNothing) {
    loadTown();
    Player& player = *Player::Instance;
    EXPECT_FALSE(player.IslandDesertBtn->activeSelf());
    EXPECT_FALSE(player.IslandGreenBtn->activeSelf());
    manager().setCoins(100000);
    struct Case {
        int pad;
        int count;
        int island1;
        bool buttons;
    };
    // The third finished pad sets Island1Unlocked and shows both the green and the desert button;
    // the fourth raises the count to 4 and leaves the rest as it was.
    const Case cases[] = {{0, 1, 0, false}, {1, 2, 0, false}, {2, 3, 1, true}, {3, 4, 1, true}};
    for (const Case& c : cases) {
        BuildingMaker& m = pad(c.pad);
        m.setEnabled(false);
        m.Price = 4.0f;
        m.TimeBeforeSpending = 0.0f;
        m.onTriggerEnter(playerCollider());
        // At price 4 the steps go 0, 2, 4, finished; the fifth is one to spare and must not count
        // the building twice.
        for (int i = 0; i < 5; ++i) stepPad(m);
        ASSERT_TRUE(m.finished()) << c.pad;
        EXPECT_EQ(prefs().getInt("Island0BuildingsUnlocked"), c.count) << c.pad;
        EXPECT_EQ(prefs().getInt("Island1Unlocked"), c.island1) << c.pad;
        EXPECT_EQ(prefs().getInt("Island2Unlocked"), 0) << c.pad;
        EXPECT_EQ(player.IslandGreenBtn->activeSelf(), c.buttons) << c.pad;
        EXPECT_EQ(player.IslandDesertBtn->activeSelf(), c.buttons) << c.pad;
        EXPECT_FALSE(player.IslandSnowBtn->activeSelf()) << c.pad;
    }
}

TEST_F(Pads, APadPaysOneHundredCoinsASecondAtTheTownsPhysicsStep) {
    loadTown();
    // 50 steps a second at 2 coins make the 100 coins a second expected below.
    EXPECT_FLOAT_EQ(engine->time().fixedDeltaTime(), 0.02f);
    BuildingMaker& m = pad(0);
    manager().setCoins(5000);
    Player& player = *Player::Instance;
    player.transform().setPosition(m.transform().position());
    player._ridigbody->setPosition(m.transform().position());
    run(1.0f + m.TimeBeforeSpending);  // the delay, then a second of payments
    // The tolerance of 6 is three payments, which leaves room for the entry step and for a delay
    // that ends between steps.
    EXPECT_NEAR(m.Spent, 100.0f, 6.0f);
    EXPECT_EQ(profile->Gold(), 5000 - static_cast<int>(m.Spent));
}

TEST_F(Pads, AFinishedBuildingIsFinishedAfterARestartAndDamagedCountersAreClamped) {
    struct Case {
        int stored;
        bool finished;
        float spent;
    };
    // Pad 0 costs 1000. Stored amounts are held between 0 and 1001, which is what a payment of 2
    // from 999 reaches: -50 becomes 0 and 2000000000 becomes 1001.
    const Case cases[] = {{1000, true, 1000}, {999, false, 999}, {-50, false, 0}, {2000000000, true, 1001}};
    for (const Case& c : cases) {
        // The counter is written before loadTown(), which plays the part of the restart and reads
        // it.
        prefs().setInt("BuidingAmountSpent0", c.stored);
        loadTown();
        BuildingMaker& m = pad(0);
        EXPECT_EQ(m.finished(), c.finished) << c.stored;
        EXPECT_EQ(m.Spent, c.spent) << c.stored;
        EXPECT_EQ(m.Building->activeSelf(), c.finished) << c.stored;
        EXPECT_EQ(m.Canvas->activeSelf(), !c.finished) << c.stored;
    }
}

}  // namespace
}  // namespace mr::towntest
