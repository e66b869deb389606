// The town player: cash collection unit by unit, two collections stopping together, the boosts and
// their label, reward pads and the interstitial timer, islands from a damaged save, and the
// first-visit dialogue.

#include <gtest/gtest.h>

#include "ads/InterstitialCallAfterTime.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "tests/town/TownFixture.h"
#include "town/BuildingWorker.h"
#include "town/Customer.h"
#include "town/FreeCashVideoBtn.h"
#include "town/LevelManager.h"
#include "town/Player.h"

namespace mr::towntest {
namespace {

// Holds the lookups the tests share. References they return belong to the town loaded at that
// moment, so tests that load a second town fetch the player again afterwards.
class PlayerTest : public TownTest {
protected:
    // Throws when no worker carries the index, so a wrong index fails the test with a message
    // instead of dereferencing null.
    BuildingWorker& worker(int index) {
        for (BuildingWorker* w : engine->findObjectsOfType<BuildingWorker>(true))
            if (w->index == index) return *w;
        throw std::runtime_error("no worker");
    }
    // Neither the child nor its collider is checked for null, so the worker must own a CashBlock
    // with a Collider.
    Collider& cashBlock(BuildingWorker& w) {
        return *w.gameObject().find("CashBlock")->getComponent<Collider>();
    }
    LevelManager& manager() { return *engine->findObjectOfType<LevelManager>(true); }
    FreeCashVideoBtn& rewardPad(const std::string& name) {
        return *engine->findAllNamed(name).front()->getComponent<FreeCashVideoBtn>();
    }
    Collider& playerCollider() { return *Player::Instance->gameObject().getComponent<Collider>(); }
    // Switches off the worker and its customers, so no sale can add to the store while a test
    // counts units. The player's collection is then the only thing that changes the numbers.
    void stillCustomers(BuildingWorker& w) {
        w.setEnabled(false);
        for (auto& c : w.People) c->setEnabled(false);
    }
};

// The saved values must be written before loadTown, because buildings read their paid amount and
// their store from the save as they start. Five units at two coins each take the balance from 10
// to 20.
TEST_F(PlayerTest, EachCollectedUnitPaysTwoCoinsAndTakesOnePieceOffTheTop) {
    prefs().setInt("BuidingAmountSpent0", 1000);
    prefs().setInt("CashBuildingHolds0", 5);
    profile->setGold(10);
    loadTown();
    BuildingWorker& w = worker(0);
    stillCustomers(w);
    Player& player = *Player::Instance;
    player._sellTime = 0.1f;
    player.onTriggerEnter(cashBlock(w));
    struct Pass {
        int store, coins, pieces;
    };
    // The first pass runs on entering; each following one _sellTime later.
    const Pass passes[] = {{4, 12, 4}, {3, 14, 3}, {2, 16, 2}, {1, 18, 1}, {0, 20, 0}};
    // Row one is checked before any time has run: entering already took one unit, so the store is
    // 5 - 1 = 4 and the coins are 10 + 2 = 12. Each later row follows a run of exactly one
    // _sellTime.
    for (const Pass& p : passes) {
        engine->tick(0.0f);  // deferred destruction of the piece taken
        EXPECT_EQ(w.CashBuildingHolds, p.store);
        EXPECT_EQ(manager().Coins(), p.coins);
        EXPECT_EQ(profile->Gold(), p.coins);
        EXPECT_EQ(w.piecesShown(), p.pieces);
        EXPECT_EQ(prefs().getInt("CashBuildingHolds0"), p.store);
        run(0.1f);
    }
    // Leaves time for two more passes. They find the store empty, so they must clear the flag and
    // leave the coins at 20.
    run(0.2f);
    EXPECT_FALSE(player._collectCash) << "an empty store ends the collection";
    EXPECT_EQ(manager().Coins(), 20);
}

// The flag is checked straight after entering, without a tick, so the collection has to end inside
// onTriggerEnter itself.
TEST_F(PlayerTest, AnEmptyStoreStartsAndEndsACollectionWithoutCoins) {
    prefs().setInt("BuidingAmountSpent0", 1000);
    profile->setGold(7);
    loadTown();
    BuildingWorker& w = worker(0);
    stillCustomers(w);
    Player& player = *Player::Instance;
    player.onTriggerEnter(cashBlock(w));
    EXPECT_FALSE(player._collectCash);
    EXPECT_EQ(profile->Gold(), 7);
}

// Thirty units per stack at 0.1 s a unit last far longer than the times run here, so neither
// routine can end by running dry. Only the exit can explain both stopping.
TEST_F(PlayerTest, TwoCashStacksCollectTogetherAndLeavingOneStopsBoth) {
    prefs().setInt("BuidingAmountSpent0", 1000);
    prefs().setInt("BuidingAmountSpent1", 1800);
    prefs().setInt("CashBuildingHolds0", 30);
    prefs().setInt("CashBuildingHolds1", 30);
    loadTown();
    BuildingWorker& a = worker(0);
    BuildingWorker& b = worker(1);
    stillCustomers(a);
    stillCustomers(b);
    Player& player = *Player::Instance;
    player._sellTime = 0.1f;
    player.onTriggerEnter(cashBlock(a));
    player.onTriggerEnter(cashBlock(b));
    run(0.45f);
    EXPECT_LT(a.CashBuildingHolds, 30);
    EXPECT_LT(b.CashBuildingHolds, 30);
    EXPECT_EQ(player.collectionRoutines(), 2);
    player.onTriggerExit(cashBlock(a));
    // Taken right after the exit. The following 0.5 s would have room for about five more units
    // from each stack if a routine were still alive.
    const int heldA = a.CashBuildingHolds, heldB = b.CashBuildingHolds;
    run(0.5f);
    EXPECT_EQ(a.CashBuildingHolds, heldA);
    EXPECT_EQ(b.CashBuildingHolds, heldB) << "leaving one stack stops the other's routine too";
    EXPECT_EQ(player.collectionRoutines(), 0);
    // Ties the coins to the units gone from both stacks: with 25 left in each, 2 * (60 - 50) = 20.
    // The sum assumes that the test starts with no gold.
    EXPECT_EQ(profile->Gold(), 2 * (60 - heldA - heldB));
}

// The order matters: entering the pad makes it the one the boost hides, and the ad outcome must be
// queued before the click that asks for it.
TEST_F(PlayerTest, TheBoostLabelCountsDownWholeSecondsAndTheBoostEnds) {
    loadTown();
    Player& player = *Player::Instance;
    FreeCashVideoBtn& shoes = rewardPad("RollingShoesVideoBtn0");
    shoes.onTriggerEnter(playerCollider());
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    player.OnClickRollingShoesBtn();
    EXPECT_EQ(player._moveSpeed, 10.0f);
    EXPECT_TRUE(player.Timer->activeSelf());
    EXPECT_TRUE(player.shoes[0]->activeSelf());
    EXPECT_FALSE(shoes.gameObject().activeSelf());
    EXPECT_EQ(player._animator->getFloat("walkingType"), 0.5f);
    struct Mark {
        float after;
        const char* label;
    };
    // Physics steps of 0.02 s: the label first changes once a whole second has gone.
    const Mark marks[] = {{0.9f, "120"}, {1.05f, "118"}, {2.05f, "117"}, {10.05f, "109"}};
    float elapsed = 0.0f;
    const std::string before = player.Timertxt->text;
    for (const Mark& m : marks) {
        // Marks are times since the boost began, while run takes a duration, so only the
        // difference is run: 1.05 - 0.9 = 0.15 s for the second mark.
        run(m.after - elapsed);
        elapsed = m.after;
        // The "120" row stands for a label that has not changed yet, so it is compared with the
        // text read beforehand and not with the literal.
        if (std::string(m.label) == "120")
            EXPECT_EQ(player.Timertxt->text, before) << m.after;
        else
            EXPECT_EQ(player.Timertxt->text, m.label) << m.after;
    }
    // Brings the total to about 130 s, past the 120 s boost, so speed, label, shoes and pad must
    // all be back to normal.
    run(120.0f);
    EXPECT_EQ(player._moveSpeed, 6.0f);
    EXPECT_FALSE(player.Timer->activeSelf());
    EXPECT_FALSE(player.shoes[0]->activeSelf());
    EXPECT_TRUE(shoes.gameObject().activeSelf()) << "the pad comes back when the boost ends";
}

// Starts the second boost while the first is still running, so the switch has to undo the shoes
// and their pad as well as apply the board.
TEST_F(PlayerTest, ASecondBoostShowsTheFirstPadAgainAndHidesItsOwn) {
    loadTown();
    Player& player = *Player::Instance;
    FreeCashVideoBtn& shoes = rewardPad("RollingShoesVideoBtn0");
    FreeCashVideoBtn& board = rewardPad("SkateBoardVideoBtn0");
    shoes.onTriggerEnter(playerCollider());
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    player.OnClickRollingShoesBtn();
    run(3.0f);
    board.onTriggerEnter(playerCollider());
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    player.OnClickSkateBoardBtn();
    EXPECT_TRUE(shoes.gameObject().activeSelf());
    EXPECT_FALSE(board.gameObject().activeSelf());
    EXPECT_TRUE(player.SkateBoard->activeSelf());
    EXPECT_FALSE(player.shoes[0]->activeSelf());
    // Three seconds of the first boost are gone, so 120 shows that the time starts afresh: it
    // neither carries on from about 117 nor adds up.
    EXPECT_FLOAT_EQ(player.SpeedTimer, 120.0f);
    EXPECT_EQ(player._animator->getFloat("walkingType"), 1.0f);
}

// Covers one visit to a pad from entering to reward: the timer stands still while the offer is
// open and starts again from zero once the reward is granted.
TEST_F(PlayerTest, RewardPadsHoldTheInterstitialTimerAndAGrantedRewardResetsIt) {
    profile->setGold(100);
    loadTown();
    LevelManager& lm = manager();
    InterstitialCallAfterTime& timer = *lm.interstitialCallAfterTime;
    run(2.0f);
    EXPECT_GT(timer.passingTime, 1.5f);
    FreeCashVideoBtn& cash = rewardPad("FreeCashVideoBtn0");
    cash.onTriggerEnter(playerCollider());
    EXPECT_TRUE(timer.pause);
    EXPECT_TRUE(cash.RewardPanel->activeSelf());
    const float held = timer.passingTime;
    run(1.0f);
    EXPECT_EQ(timer.passingTime, held);
    // No ad: nothing changes.
    lm.cashReward();
    // No outcome was queued for this call, so gold and pad must be as before and the same offer
    // can be tried again.
    EXPECT_EQ(profile->Gold(), 100);
    EXPECT_TRUE(cash.gameObject().activeSelf());
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    lm.cashReward();
    // The granted reward adds 600 to the 100 already held, and the manager's coins must agree with
    // the profile.
    EXPECT_EQ(profile->Gold(), 700);
    EXPECT_EQ(lm.Coins(), 700);
    EXPECT_EQ(timer.passingTime, 0.0f);
    EXPECT_FALSE(cash.gameObject().activeSelf());
    EXPECT_FALSE(cash.RewardPanel->activeSelf());
    EXPECT_FALSE(timer.pause) << "a pad hidden under the player counts as left";
    EXPECT_EQ(ads->requests().back(), "Free600Cash");
}

// Only 0, 1 and 2 name an island. Values just outside, such as 3 and -1, and a far one must
// neither move the player nor enlarge a button.
TEST_F(PlayerTest, ALastIslandOutsideTheTownLeavesThePlayerAtItsAuthoredSpot) {
    struct Case {
        int stored;
        bool moved;
    };
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, false}, {-1, false}, {99999, false}};
    for (const Case& c : cases) {
        prefs().setInt("lastIsland", c.stored);
        loadTown();
        Player& player = *Player::Instance;
        const Ref<GameObject> spawns[3] = {player.IslandGreenPos, player.IslandDesertPos,
                                           player.IslandSnowPos};
        const Ref<GameObject> buttons[3] = {player.IslandGreenBtn, player.IslandDesertBtn,
                                            player.IslandSnowBtn};
        int enlarged = 0;
        // Counts the enlarged buttons instead of testing one, so a case with two islands marked at
        // once would fail too.
        for (const auto& b : buttons)
            if (b->transform().localScale().x > 1.1f) ++enlarged;
        if (c.moved) {
            // The stored value is used as an index only in this branch, where it is 0 to 2. The
            // damaged values never reach the array.
            EXPECT_EQ(player.transform().position(), spawns[c.stored]->transform().position()) << c.stored;
            EXPECT_EQ(enlarged, 1) << c.stored;
        } else {
            EXPECT_EQ(player.transform().position(), glm::vec3(0.0f, 0.0f, -2.0f)) << c.stored;
            EXPECT_EQ(enlarged, 0) << c.stored;
        }
    }
}

// Passing true lets the welcome appear. While it is open the manager's object is inactive, and
// closing it brings back both the manager and the exit button.
TEST_F(PlayerTest, TheFirstVisitWelcomesThePlayerAndHoldsInputUntilClosed) {
    loadTown(true);
    Player& player = *Player::Instance;
    EXPECT_TRUE(player.StartDialougePanel->activeSelf());
    EXPECT_FALSE(player.ExitButton->activeSelf());
    EXPECT_FALSE(manager().gameObject().activeSelf());
    EXPECT_EQ(prefs().getInt("IsGameOpenFirstTime"), 1);
    run(1.0f);
    // The timer has to be found and counting although the manager's object is inactive, so it must
    // not depend on that object being active.
    InterstitialCallAfterTime* timer = engine->findObjectOfType<InterstitialCallAfterTime>();
    ASSERT_TRUE(timer);
    EXPECT_GT(timer->passingTime, 0.5f) << "the town's timer runs behind the welcome";
    player.OnClickStartDialougeBtn();
    EXPECT_FALSE(player.StartDialougePanel->activeSelf());
    EXPECT_TRUE(player.ExitButton->activeSelf());
    EXPECT_TRUE(manager().gameObject().activeSelf());
    // Loads again with the same save, where IsGameOpenFirstTime is now 1, so the welcome must stay
    // closed.
    loadTown(true);
    EXPECT_FALSE(Player::Instance->StartDialougePanel->activeSelf()) << "only the very first visit";
}

TEST_F(PlayerTest, LeavingSendsTheCloseEventAndCoinsAlwaysEqualGold) {
    profile->setGold(321);
    loadTown();
    EXPECT_EQ(manager().Coins(), 321);
    manager().AddCoins(-21);
    EXPECT_EQ(profile->Gold(), 300);
    // 300 + 2147483647 does not fit in an int, so the balance has to stop at the largest int and
    // not turn negative.
    manager().AddCoins(2147483647);
    EXPECT_EQ(profile->Gold(), 2147483647) << "saturates instead of wrapping";
    InterstitialCallAfterTime& timer = *manager().interstitialCallAfterTime;
    timer.AdOnBackButton();
    EXPECT_EQ(prefs().getString("InterstitialAdPlacement"), "RUN_Meta");
}

TEST_F(PlayerTest, TheBackKeyLeavesTheTownAsTheExitButtonDoes) {
    loadTown();
    run(0.5f);
    EXPECT_EQ(prefs().getString("InterstitialAdPlacement"), "");
    // The press and the release each get a tick of their own, so the town sees the key down for a
    // whole frame.
    engine->input().keyDown(Key::Escape);
    engine->tick(1.0f / 60.0f);
    engine->input().keyUp(Key::Escape);
    engine->tick(1.0f / 60.0f);
    EXPECT_EQ(prefs().getString("InterstitialAdPlacement"), "RUN_Meta") << "the exit's ad placement";
    bool loading = false;
    // More than one object may bear this name, and inactive ones can be among them, so one that is
    // active in the hierarchy is enough.
    for (GameObject* o : engine->findAllNamed("Loading"))
        if (o->activeInHierarchy()) loading = true;
    EXPECT_TRUE(loading) << "the exit's loading screen";
}

}  // namespace
}  // namespace mr::towntest
