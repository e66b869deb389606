// The results screen: pay by the finishing place, the needle's zones, the progression bar, the
// rating hook and the rewarded bonuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "ads/RateUsPopUp.h"
#include "flow/FlowScreens.h"
#include "flow/Loading.h"
#include "flow/MissionEnd.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"
#include "profile/GameData.h"
#include "profile/GlobalConstant.h"
#include "race/GameController.h"
#include "race/LevelShapeShifting.h"
#include "tests/flow/FlowFixture.h"
#include "ui/Label.h"

namespace mr::flowtest {
namespace {

// Checks how the results screen turns a finished race into gold, experience, levels, weapons and
// the next scene. The first tests call the pure rules of MissionEnd with plain numbers. The rest
// build a screen that is switched off, set the profile, open it and let time run, because payment
// and the bar start with the opening. Rewarded ads are scripted: an outcome is pushed before the
// call that asks for the ad. Gold is read before the step under test, and where it is read decides
// whether the place's own pay is part of the difference.
TEST(Needle, ZonesAtTheirBoundaries) {
    // The sign of x does not matter, and each boundary belongs to the outer zone: 74.9 still gives
    // 5 and 75 gives 3, then 239.9 gives 3 and 240 gives 2.
    const struct {
        float x;
        int multiplier;
    } cases[] = {{0, 5}, {74.9f, 5}, {75, 3}, {-75, 3}, {100, 3}, {239.9f, 3}, {240, 2}, {-240, 2}, {330, 2}};
    for (auto c : cases) EXPECT_EQ(MissionEnd::MultiplierFor(c.x), c.multiplier) << "x = " << c.x;
}

// The bar shows how far the level has come between two thresholds, in percent. For level 14
// between 10 and 20 it starts at (14 - 10) / 10 = 40 and runs to (15 - 10) / 10 = 50. Level 19
// reaches the full 100.
TEST(Progression, BarRunsFromLevelToLevelPlusOne) {
    EXPECT_FLOAT_EQ(MissionEnd::ProgressionShown(14, 10, 20), 40.0f);
    EXPECT_FLOAT_EQ(MissionEnd::ProgressionTarget(14, 10, 20), 50.0f);
    EXPECT_FLOAT_EQ(MissionEnd::ProgressionTarget(19, 10, 20), 100.0f);
}

// The offer needs a player who has not rated and a level that is a multiple of every. Level 1 is
// left out even though it divides by 1, and an interval of 0 means no offer rather than a division
// by zero.
TEST(RatingHook, Condition) {
    const struct {
        bool rated;
        int level, every;
        bool offer;
    } cases[] = {{false, 4, 4, true},  {false, 8, 4, true},  {true, 4, 4, false}, {false, 1, 1, false},
                 {false, 6, 4, false}, {false, 4, 0, false}, {false, 9, 9, true}};
    for (auto c : cases)
        EXPECT_EQ(MissionEnd::ShouldOfferRating(c.rated, c.level, c.every), c.offer)
            << c.rated << " " << c.level << " " << c.every;
}

// From the fourth place on, the pay stays at 300 and the suffix at TH, which the seventh place
// confirms.
TEST(Places, LabelsAndRewards) {
    const struct {
        int place, gold;
        const char* suffix;
    } cases[] = {{1, 600, "ST"}, {2, 480, "ND"}, {3, 420, "RD"}, {4, 300, "TH"}, {7, 300, "TH"}};
    for (auto c : cases) {
        EXPECT_EQ(MissionEnd::PlaceReward(c.place), c.gold);
        EXPECT_STREQ(MissionEnd::PlaceAcronym(c.place), c.suffix);
    }
}

class Results : public FlowTest {
protected:
    // A race that ended: won, finished at `place`, and `laterFinishers` computer racers crossed after.
    MissionEnd& show(bool won, int place, int laterFinishers = 0) {
        Engine::BuildScope build(*engine);
        GameObject& levelObject = engine->createObject("Level");
        auto& level = levelObject.addComponent<LevelShapeShifting>();
        level.Description = "Cross the river";
        level.LevelXp = 60;
        GameController& gc = GameController::Instance(*engine);
        gc.currentLevel = refOf(&level);
        gc.IsGameWin = won;
        gc.finalPosition = place;
        // The counter has moved on while the finishing place has not: place 1 with 3 later
        // finishers gives 4.
        gc.position = place + laterFinishers;
        GameObject& endScreen = engine->createObject("End");
        endScreen.setActive(false);
        end = refOf(&buildResultsScreen(endScreen));
        // Must be set before open, since the screen reads the outcome and the level through it.
        end->gameController = refOf(&gc);
        endRoot = endScreen.ref();
        return *end;
    }
    // Activating the root starts the screen, so whatever a test wants in the profile or the level
    // has to be set before this.
    void open() { endRoot->setActive(true); }
    // Relies on find passing over inactive objects. An object that does not exist also reads as
    // inactive, so a false here does not prove that it was built.
    bool active(const char* name) { return engine->find(name) != nullptr; }
    Ref<MissionEnd> end;
    Ref<GameObject> endRoot;
};

TEST_F(Results, AFirstPlacePaysTheFirstPlaceRewardEvenWhenOthersFinishAfter) {
    show(true, 1, 3);            // the race's counter reads 4 by payment time
    profile->setProgression(6);  // past the last stage: the results come at once
    // Read before the screen opens, so the difference below includes the pay for the place.
    const int gold = profile->Gold();
    open();
    run(0.1f);
    EXPECT_EQ(labelOf(end->positionText), "1");
    EXPECT_EQ(labelOf(end->positionAcronym), "ST");
    EXPECT_EQ(labelOf(end->positionReward), "600");
    EXPECT_EQ(end->tempGold, 600);
    EXPECT_EQ(profile->Gold(), gold + 600);
    EXPECT_EQ(labelOf(end->bonusReward), "600");
}

TEST_F(Results, AWinPaysExperienceMovesTheLevelOnAndSendsTheEvents) {
    show(true, 3);
    profile->setProgression(6);
    const int energy = profile->Energy();
    open();
    run(0.1f);
    EXPECT_EQ(profile->Level(), 1);
    EXPECT_EQ(profile->Energy(), energy + 1);
    // The profile held 2 before the race, and the level adds its 60. The xps of the screen itself
    // counts only the gain.
    EXPECT_EQ(profile->Xps(), 2 + 60);
    EXPECT_EQ(end->xps, 60);
    EXPECT_EQ(labelOf(end->description), "Cross the river");
    EXPECT_TRUE(active("RewardMutiplyed"));
    EXPECT_FALSE(active("OnNextLevel_false"));
    // The way on without an ad appears late: it is still hidden at 0.1 seconds and must be there
    // by 3.2.
    run(3.1f);
    EXPECT_TRUE(active("OnNextLevel_false"));
    std::vector<std::string> names;
    for (const auto& line : engine->system<Services>()->eventLog().read(0))
        names.push_back(line.value("name", ""));
    // The event carries the number of the level that was played, 0, although the profile has moved
    // on to 1 by now.
    for (const char* expected : {"Screen_LevelEnd", "Screen_RankUp", "Mode_0_Level_0Completed"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

TEST_F(Results, ThirdPlaceWithTheNeedleAtHundredEndsWith1260MoreGold) {
    show(true, 3);
    profile->setProgression(6);
    const int gold = profile->Gold();
    open();
    run(0.1f);
    end->SetNeedle(100.0f);
    // The multiplier and the amount on the button follow the needle on a tick, not inside
    // SetNeedle.
    engine->tick(1.0f / 60.0f);
    EXPECT_EQ(end->intreward, 3);
    EXPECT_EQ(labelOf(end->RewardCoins), "1260");
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    end->RewardMutiplyed();
    // Third place pays 420 and x = 100 triples it to 1260. The 420 was paid at the opening, so the
    // ad adds the other 840 and the total is not 1260 on top of 420.
    EXPECT_EQ(profile->Gold(), gold + 1260);
    EXPECT_FALSE(end->LevelComplete);
    // A claim that has been paid locks its button, so the same reward cannot be tapped for twice.
    EXPECT_FALSE(end->Reward2X->getComponent<ui::Button>()->interactable);
    run(2.0f);  // the cash flight, then the loading screen
    ASSERT_TRUE(end->loading);
    EXPECT_EQ(end->loading->target, "MainMenu");
    EXPECT_TRUE(end->loading->gameObject().activeInHierarchy());
}

TEST_F(Results, AFullWalletAndAHugeLevelRewardStopAtTheLimitsInsteadOfTurningNegative) {
    constexpr int kMax = std::numeric_limits<int>::max();
    show(true, 1);
    // Set after show, which writes 60, and before open, which pays it out.
    end->gameController->currentLevel->LevelXp = kMax;
    profile->setProgression(6);
    // Only 100 short of the limit, so the 600 for first place would overflow an int and has to
    // stop at the maximum. The experience does the same with 90 plus the largest int.
    profile->setGold(kMax - 100);
    profile->setXps(90);
    open();
    run(0.1f);
    EXPECT_EQ(profile->Gold(), kMax);
    EXPECT_GE(profile->Xps(), 0);
    EXPECT_GT(profile->Rank(), 1000);  // the whole gain became ranks
    EXPECT_GE(profile->RequiredXps(), 0);
    end->SetNeedle(0.0f);  // x5
    engine->tick(1.0f / 60.0f);
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    end->RewardMutiplyed();
    // The wallet is already full when the x5 claim comes, so a second addition must leave it at
    // the limit too.
    EXPECT_EQ(profile->Gold(), kMax);
}

TEST_F(Results, AnUnearnedMultiplierChangesNothingAndTheNeedleSwingsOn) {
    show(true, 2);
    profile->setProgression(6);
    open();
    run(0.1f);
    const int gold = profile->Gold();
    // The ad is shown but closed before it earns anything, so the grant does not run.
    ads->push(ScriptedRewardedAds::Outcome::Closed);
    end->RewardMutiplyed();
    EXPECT_EQ(profile->Gold(), gold);
    // LevelComplete stays true until a multiplier is paid, which leaves the offer open for another
    // try.
    EXPECT_TRUE(end->LevelComplete);
    const float x = end->zAngle;
    run(0.3f);
    EXPECT_NE(end->zAngle, x);
}

// A rewarded ad on the window's ad screen that runs two seconds, grants and closes, as on a phone.
class TwoSecondAd : public RewardedAdService {
public:
    explicit TwoSecondAd(AdScreen& screen) : screen_(screen) {}
    bool showRewarded(const std::string& placement, std::function<void()> granted) override {
        return screen_.show({.sdk = "test",
                             .format = AdFormat::Rewarded,
                             .placement = placement,
                             .seconds = 2.0f,
                             .onReward =
                                 [this, granted] {
                                     // The callback may be empty, and calling an empty
                                     // std::function throws.
                                     if (granted) granted();
                                     // The reward is granted before the screen closes, so the
                                     // payment has been made by the time the ad is gone.
                                     screen_.close();
                                 },
                             .onClosed = {}});
    }
    bool showRewardedInterstitial(const std::string& placement, std::function<void()> granted) override {
        return showRewarded(placement, std::move(granted));
    }

private:
    // Held by reference, so the ad screen has to outlive this service.
    AdScreen& screen_;
};

TEST_F(Results, TheMultiplierPaidIsTheOneOnTheButtonWhenTheClaimIsTapped) {
    // An ad that takes two seconds, as on a phone: the needle must not swing on behind it.
    Services& services = *engine->system<Services>();
    // Takes the place of the scripted ads, which have no two seconds of running time during which
    // the needle could move.
    services.setRewardedAds(std::make_unique<TwoSecondAd>(services.adScreen()));
    show(true, 4);
    profile->setProgression(6);
    open();
    run(0.1f);
    const int gold = profile->Gold();
    // Lets the needle leave its starting point, so a needle reset by the claim would show as a
    // change.
    run(0.37f);
    const std::string tapped = labelOf(end->RewardCoins);
    const float x = end->zAngle;
    end->RewardMutiplyed();
    // At most 90 frames of 1/60 second, which is 1.5 seconds and so within the two seconds of the
    // ad. Label and needle must hold still on every frame of it.
    for (int frame = 0; frame < 90 && end->LevelComplete; ++frame) {
        engine->tick(1.0f / 60.0f);
        ASSERT_EQ(labelOf(end->RewardCoins), tapped) << "frame " << frame << " of the ad";
        ASSERT_EQ(end->zAngle, x);
    }
    run(2.5f);
    // The 300 for fourth place is already in gold and is also part of the amount on the button, so
    // it is taken off once. With x3 on the button, 900, the wallet grows by 600.
    EXPECT_EQ(profile->Gold(), gold - 300 + std::stoi(tapped));
}

TEST_F(Results, ALossPaysNothingAndSendsFailed) {
    show(false, 4);
    const int gold = profile->Gold();
    open();
    run(0.5f);
    EXPECT_EQ(profile->Gold(), gold);
    EXPECT_EQ(profile->Level(), 0);
    EXPECT_TRUE(active("LevelSkipped"));
    // The event is searched for by name because other events may be logged around it.
    bool failed = false;
    for (const auto& line : engine->system<Services>()->eventLog().read(0))
        if (line.value("name", "") == "Mode_0_Level_0Failed") failed = true;
    EXPECT_TRUE(failed);
}

TEST_F(Results, SkippingALostLevelMovesOnAndLeaves) {
    show(false, 4);
    open();
    run(0.5f);
    // The outcome must be waiting before the skip asks for its ad.
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    end->LevelSkipped();
    // The skip counts as passing the level, from 0 to 1, at once and before the loading screen
    // comes up.
    EXPECT_EQ(profile->Level(), 1);
    run(2.0f);
    EXPECT_EQ(ads->requests().back(), "LevelSkipped");
    EXPECT_TRUE(end->loading->gameObject().activeInHierarchy());
    EXPECT_EQ(end->loading->target, "MainMenu");
}

// The town needs both conditions: level 1 goes to the menu even with the town on, and level 2 goes
// there only while it is on.
TEST_F(Results, HomeGoesToTheTownPastTheFirstLevelsOnlyWhenItIsOn) {
    const struct {
        int level;
        bool metaOn;
        const char* destination;
    } cases[] = {{1, true, "MainMenu"}, {2, true, "Meta"}, {2, false, "MainMenu"}};
    for (auto c : cases) {
        show(false, 4);
        GlobalConstant::isMetaOn = c.metaOn;
        profile->setLevel(c.level);
        // The screen is never opened here; the call alone chooses the destination.
        end->OnHomeButtonClick(false);
        EXPECT_EQ(end->loading->target, c.destination) << c.level << " " << c.metaOn;
        endRoot->destroy();
        // Lets the destroyed screen go before the next round builds another with the same names.
        engine->tick(0.01f);
    }
}

TEST_F(Results, RestartGoesThroughTheRestartSceneWithItsInterstitialPlacement) {
    show(false, 4);
    open();
    end->OnRestartLevel();
    EXPECT_EQ(end->loading->target, "Restart");
    EXPECT_EQ(prefs().getString("InterstitialAdPlacement"), "RestartLevel");
}

class Progressing : public Results {
protected:
    // The stage picks a pair of neighbouring thresholds: stage 1 runs from 10 to 20, so level 14
    // stands at 40 percent and level 19 at 90. The thresholds and the profile are set before open
    // because the bar is worked out from them.
    void win(int level, int stage = 0) {
        show(true, 1);
        end->progressionRequiredLevels = {0, 10, 20, 30};
        profile->setLevel(level);
        profile->setUnlockLevel(level);
        profile->setProgression(stage);
        open();
    }
};

TEST_F(Progressing, BarStartsAtFortyAndStopsAtFifty) {
    win(14, 1);
    run(1.4f);
    while (!active("progressionObj")) engine->tick(1.0f / 60.0f);
    // The panel is caught on the first frame it shows, when the bar may already have moved a
    // little, hence the margin of about one percent.
    EXPECT_NEAR(end->progressionFillBar->fillAmount, 0.40f, 0.011f);
    run(1.0f);
    EXPECT_FLOAT_EQ(end->progressionFillBar->fillAmount, 0.5f);
    EXPECT_EQ(labelOf(end->progressionPercentage), "50%");
    // The bar stopped at half, so the stage is not counted and only the plain way on is offered,
    // without a claim.
    EXPECT_EQ(profile->Progression(), 1);
    EXPECT_TRUE(active("OnContinueProgression_false"));
    EXPECT_FALSE(active("OnContinueProgression_true"));
}

TEST_F(Progressing, ReachingTheEndCompletesTheStage) {
    win(19, 1);
    run(5.0f);
    // Level 19 fills the bar from 90 to 100, which moves the stage from 1 to 2 and brings up the
    // claim.
    EXPECT_EQ(profile->Progression(), 2);
    EXPECT_TRUE(end->IsProgressionInterstitial);
    EXPECT_TRUE(active("OnContinueProgression_true"));
    EXPECT_EQ(labelOf(end->NextAnimalText), "CONGRATULATIONS!\nNew Weapon Unlocked");
    EXPECT_FALSE(end->progressionPercentage->activeSelf());
}

TEST_F(Progressing, AboveNinetyEightCompletes) {
    // a = 0, b = 60, Level 58: the bar runs from 96.7 % to 98.3 %, past 98.
    show(true, 1);
    end->progressionRequiredLevels = {0, 60, 70};
    profile->setLevel(58);
    open();
    run(5.0f);
    EXPECT_EQ(profile->Progression(), 1);
}

TEST_F(Progressing, ContinuingStartsTheResultsAndPays) {
    win(14, 1);
    run(3.0f);
    // Read after the bar has run: the place is paid only once the player continues, so the whole
    // 600 falls after this line.
    const int gold = profile->Gold();
    end->OnContinueProgression(false);
    run(0.1f);
    EXPECT_FALSE(active("progressionObj"));
    EXPECT_EQ(profile->Gold(), gold + 600);
    EXPECT_EQ(profile->Level(), 15);
}

TEST_F(Progressing, ClaimingWithAnAdOwnsAndEquipsTheUnlockedWeapon) {
    win(19, 1);
    run(5.0f);
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    end->OnContinueProgression(true);
    EXPECT_EQ(ads->requests().back(), "ShapeProgressionRewardClaim");
    // Stage 1 gives weapon 3, which becomes both owned and the one in hand.
    EXPECT_EQ(profile->SelectedWeapon(), 3);
    EXPECT_EQ(prefs().getInt("Weapon_Sniper_2"), 1);
}

TEST_F(Progressing, TheClaimGrantsAWeaponNotYetOwnedAndEquipsOnlyThat) {
    // Weapons 2..7 in catalogue order; 2 is the starter. The stage that completes is `stage`.
    const struct {
        int stage;
        std::vector<int> owned;
        int selected;
        int granted;  // 0: nothing new to give
    } cases[] = {
        {0, {2, 4}, 4, 3},              // the first stage's weapon is the starter: the next one instead
        {1, {2}, 2, 3},                 // the stage's own weapon when it is new
        {1, {2, 3, 4}, 4, 5},           // owned already: the next one not owned
        {5, {2, 3, 4, 5, 6}, 6, 7},     // the last stage's weapon
        {5, {2, 3, 4, 5, 7}, 5, 6},     // past the end of the list the search wraps round
        {2, {2, 3, 4, 5, 6, 7}, 5, 0},  // all owned: the player keeps the weapon in hand
    };
    for (const auto& c : cases) {
        // Set anew for every weapon in each round, because the claim of the round before has added
        // one.
        for (const Weapon& w : profile->Weapons())
            w.setIsPurchased(std::find(c.owned.begin(), c.owned.end(), w.ID) != c.owned.end());
        profile->setSelectedWeapon(c.selected);
        show(true, 1);
        end->progressionRequiredLevels = {0, 10, 20, 30, 40, 50, 60, 70};
        // One level below the stage's upper threshold, so the next level fills the bar. For stage
        // 5 that is 59 between 50 and 60.
        profile->setLevel(c.stage * 10 + 9);
        profile->setUnlockLevel(c.stage * 10 + 9);
        profile->setProgression(c.stage);
        open();
        run(5.0f);
        // Without a completed stage there is no claim, and the checks below would say nothing
        // about the choice of weapon.
        ASSERT_EQ(profile->Progression(), c.stage + 1);
        ads->push(ScriptedRewardedAds::Outcome::Granted);
        end->OnContinueProgression(true);
        std::vector<int> nowOwned;
        for (const Weapon& w : profile->Weapons())
            if (w.IsPurchased()) nowOwned.push_back(w.ID);
        std::vector<int> expected = c.owned;
        if (c.granted) expected.push_back(c.granted);
        // The granted weapon may belong in the middle, as with 6 added to 2, 3, 4, 5 and 7, while
        // nowOwned follows the catalogue order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(nowOwned, expected) << "stage " << c.stage;
        EXPECT_EQ(profile->SelectedWeapon(), c.granted ? c.granted : c.selected) << "stage " << c.stage;
        endRoot->destroy();
        engine->tick(0.01f);
    }
}

TEST_F(Progressing, TheRatingPanelOpensOnceOnAReviewLevel) {
    GlobalConstant::reviewAfterLevel = 4;
    // Level 4 is a multiple of the interval of 4, so the rating is due. The bar only goes from 40
    // to 50, so no claim gets mixed in.
    win(4, 0);
    run(3.0f);
    GameObject* panel = end->rateUsPopUpPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    // Closing it reruns the bar, which must not open the prompt again.
    panel->getComponent<RateUsPopUp>()->OnClickNotNow();
    // As long as the first run, which was enough for the prompt to open, so a second prompt would
    // have had time to show.
    run(3.0f);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace mr::flowtest
