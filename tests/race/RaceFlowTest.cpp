#include <gtest/gtest.h>

#include <set>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "profile/GlobalConstant.h"
#include "race/AIController.h"
#include "race/CameraFollow.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/RaceScene.h"
#include "race/RaceServices.h"
#include "race/ShapeController.h"
#include "race/autoplay/Autopilot.h"
#include "race/hud/ShapeShiftButtons.h"
#include "tests/support/StarterLevels.h"
#include "ui/Label.h"
#include "ui/Press.h"

namespace mr::test {

class RaceFlow : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalConstant::reset();
        setLogLevel(LogLevel::Warning);
    }
    void TearDown() override { GlobalConstant::reset(); }

    // Loads the race scene for a stored level index; rewarded ads answer with grant.
    GameController& load(int level, LevelSet levels = starterLevels()) {
        RaceServices& s = RaceServices::of(engine);
        s.standalone.selectedLevel = level;
        // Reads grant when the ad is asked for, so a test can change the answer between two taps
        // without loading again. An unearned ad never calls back at all, while the placement is
        // recorded either way.
        s.standalone.rewardedVideo = [this](std::function<void(bool)> cb, const std::string& placement) {
            placements.push_back(placement);
            if (grant) cb(true);
        };
        // The closure owns its copy of the levels, because the scene is built later, inside
        // loadScene, and the caller's set may be used for further loads.
        engine.scenes().registerScene(
            "RaceTest", [levels = std::move(levels)](Scene& scene) { buildRaceScene(scene, levels); });
        engine.scenes().loadScene("RaceTest");
        // One frame lets the objects do their first-frame work before a test reads them.
        engine.tick(1.0f / 60.0f);
        return *GameController::instanceOrNull(engine);
    }
    GameObject& find(const std::string& name) {
        GameObject* o = nullptr;
        // The visitor returns true to go on, so the walk ends at the first object with this name.
        engine.forEachObject([&](GameObject& g) {
            if (g.name() == name) o = &g;
            return o == nullptr;
        });
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Expects the button to accept the press. A test for a disabled button calls press() directly
    // and expects false.
    void tap(const std::string& name) { EXPECT_TRUE(press(*find(name).getComponent<ui::Button>())) << name; }

    Engine engine;
    bool grant = false;
    std::vector<std::string> placements;
};

TEST_F(RaceFlow, FirstLevelHasNoBoostAndNoSuperCharacter) {
    GameController& gc = load(0);
    EXPECT_EQ(labelOf(gc.LevelText.get()), "Level 1");
    EXPECT_FALSE(gc.superSpeed->activeSelf());
    EXPECT_FALSE(gc.IsLevelWithSuperCharacter);
    EXPECT_EQ(gc.currentLevel->gameObject().name(), "Level1");
    EXPECT_TRUE(gc.currentLevel->gameObject().activeSelf());
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::Start);
    EXPECT_TRUE(gc.isGamePaused);
    tap("OnTapToPlay");
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::HUD);
    EXPECT_FALSE(gc.gameUI->gems->activeSelf());
    EXPECT_FALSE(gc.gameUI->cash->activeSelf());
    engine.advance(2.0f);  // the buttons' opening animation unpauses the race
    EXPECT_FALSE(gc.isGamePaused);
    EXPECT_EQ(engine.findObjectOfType<PlayerController>()->indexesToSwitch, (std::vector<int>{0, 1}));
    // Progress is measured to the player's own lane's finish line.
    PlayerController& p = *engine.findObjectOfType<PlayerController>();
    // Finish lines in several lanes can carry this tag; the player's lane is the one at x = 0.
    for (GameObject* f : engine.findGameObjectsWithTag(tags::FinishA))
        if (std::abs(f->transform().position().x) < 0.01f) {
            EXPECT_FLOAT_EQ(p.ActualDistance, glm::distance(p.startingPoint, f->transform().position()));
        }
}

// The offer's card is drawn when the offer first shows, not for every race that loads: most
// races start without it.
TEST_F(RaceFlow, TheOffersCardIsDrawnWhenTheOfferShows) {
    GameController& gc = load(4);  // super character 2
    ASSERT_EQ(gc.superCharactersSprites.size(), 5u);
    // Empty slots before the tap show that loading the race drew none of the cards.
    for (const auto& sprite : gc.superCharactersSprites) EXPECT_EQ(sprite, nullptr);
    tap("OnTapToPlay");
    ASSERT_TRUE(gc.superCharacterPanel->activeSelf());
    const std::shared_ptr<const Image> shown = gc.superCharacterCard->sprite;
    ASSERT_NE(shown, nullptr);
    // The card and the table share one image, so the drawn card was kept in its slot and not made
    // a second time.
    EXPECT_EQ(shown, gc.superCharactersSprites[2]);
    // A sunburst: the rays, the halo and the floor on the deep ground, not a flat fill.
    std::set<uint32_t> colours;
    // Every fourth pixel each way, one in sixteen, is enough to tell a picture from a flat fill,
    // which would give a single colour.
    for (int y = 0; y < shown->height; y += 4)
        for (int x = 0; x < shown->width; x += 4) colours.insert(shown->pixel(x, y));
    EXPECT_GT(colours.size(), 4u);
}

TEST_F(RaceFlow, SuperCharacterTableAndOffer) {
    EXPECT_EQ(GameController::superCharacterFor(0), -1);
    // Pairs of stored level index and character. The five characters come round in order, 0 to 4,
    // at uneven level gaps: after index 9 gives 4, index 11 starts again at 0.
    const int table[][2] = {{1, 0},  {3, 1},  {4, 2},  {5, 3},  {9, 4},  {11, 0}, {12, 1},
                            {13, 2}, {15, 3}, {20, 4}, {21, 0}, {25, 1}, {28, 2}};
    for (auto& row : table) EXPECT_EQ(GameController::superCharacterFor(row[0]), row[1]) << row[0];
    // Indexes between the table's entries, and one past its last, have no offer and give -1.
    for (int none : {2, 6, 7, 8, 10, 14, 29}) EXPECT_EQ(GameController::superCharacterFor(none), -1) << none;

    GameController& gc = load(3);
    EXPECT_TRUE(gc.IsLevelWithSuperCharacter);
    EXPECT_EQ(gc.superCharacterType, 1);
    EXPECT_EQ(gc.superCharacterCard->sprite, gc.superCharactersSprites[1]);
    EXPECT_TRUE(gc.superSpeed->activeSelf());
    tap("OnTapToPlay");
    EXPECT_TRUE(gc.superCharacterPanel->activeSelf());
    // The offer holds the race back: the tap opened the panel but did not leave the start screen.
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::Start);

    grant = false;  // not earned: nothing changes
    tap("OnClickSuperCharacterWatchVideo");
    EXPECT_EQ(placements.back(), "CharacterChange_1");
    EXPECT_TRUE(gc.superCharacterPanel->activeSelf());
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::Start);

    grant = true;
    // The refused ad left the panel open, so the same button can be pressed again; this time the
    // reward arrives and starts the race.
    tap("OnClickSuperCharacterWatchVideo");
    EXPECT_FALSE(gc.superCharacterPanel->activeSelf());
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::HUD);
    EXPECT_FLOAT_EQ(gc.HumanController->speed, 9.0f);
    // The character's number also picks its material, so the racer wears what the card offered.
    EXPECT_EQ(gc.superCharacterMesh->sharedMaterial(), gc.superCharactersMaterials[1]);
    EXPECT_TRUE(gc.superSpeedParticles->activeSelf());
}

TEST_F(RaceFlow, DecliningTheSuperCharacterStartsTheOrdinaryRace) {
    GameController& gc = load(3);
    tap("OnTapToPlay");
    ASSERT_TRUE(gc.superCharacterPanel->activeSelf());
    grant = false;  // no ad to be had: the player still has a way on
    tap("OnClickSuperCharacterNoThanks");
    EXPECT_FALSE(gc.superCharacterPanel->activeSelf());
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::HUD);
    EXPECT_FALSE(gc.superSpeedParticles->activeSelf());
}

TEST_F(RaceFlow, SuperCharacterFlagOffStartsAtOnce) {
    GlobalConstant::IsSuperCharacterActive = false;
    // Index 1 has a character in the table, so only the flag can be what keeps the panel shut.
    GameController& gc = load(1);
    tap("OnTapToPlay");
    EXPECT_FALSE(gc.superCharacterPanel->activeSelf());
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::HUD);
}

TEST_F(RaceFlow, NormalLevelsWrapAndLabelCountsFromOne) {
    GameController& gc = load(29);
    EXPECT_EQ(labelOf(gc.LevelText.get()), "Level 30");
    EXPECT_EQ(gc.currentLevel->gameObject().name(), "Level3");  // 29 mod 3 levels = third
    EXPECT_FALSE(gc.isBonusLevel());
}

TEST_F(RaceFlow, BonusLevelsEveryFifthLevelWithoutComputerRacers) {
    GlobalConstant::bonusAfterLevel = 4;
    LevelSet levels = starterLevels();
    // With two bonus levels the order in which they are used can be seen; the title tells the copy
    // apart.
    levels.bonus.push_back(levels.bonus.front());
    levels.bonus.back().Title = "Second Bonus";
    struct Case {
        int level;
        const char* bonusName;  // nullptr: a normal level
    };
    // With 4 as the setting, indexes 4, 9 and 14 are bonus levels and take the two in turn: first,
    // second, first again. Index 3 comes last to show that nothing of the bonus race carries over
    // into a normal one.
    for (const Case& c :
         {Case{4, "BonusLevel1"}, Case{9, "BonusLevel2"}, Case{14, "BonusLevel1"}, Case{3, nullptr}}) {
        SCOPED_TRACE(c.level);
        GameController& gc = load(c.level, levels);
        if (c.bonusName) {
            EXPECT_TRUE(gc.isBonusLevel());
            EXPECT_EQ(gc.currentLevel->gameObject().name(), c.bonusName);
            EXPECT_EQ(labelOf(gc.LevelText.get()), "Bonus Level");
            // Index 4 would give character 2 in a normal race; a bonus level drops both that offer
            // and the boost.
            EXPECT_FALSE(gc.IsLevelWithSuperCharacter);
            EXPECT_FALSE(gc.superSpeed->activeSelf());
            // The true argument includes inactive objects. Without it the search would pass over
            // the very racers this loop has to check.
            for (AIController* ai : engine.findObjectsOfType<AIController>(true))
                EXPECT_FALSE(ai->gameObject().activeSelf());
        } else {
            EXPECT_FALSE(gc.isBonusLevel());
            EXPECT_TRUE(gc.IsLevelWithSuperCharacter);
        }
    }
}

TEST_F(RaceFlow, DefaultBonusSettingNeverGivesABonusLevel) {
    for (int level = 0; level < 30; ++level) EXPECT_FALSE(isBonusLevelIndex(level, 1000)) << level;
    EXPECT_TRUE(isBonusLevelIndex(4, 4));
    // A setting of 4 means a period of five levels; by the same count -1 would be a period of
    // zero, and the answer must be no bonus.
    EXPECT_FALSE(isBonusLevelIndex(4, -1));
}

TEST_F(RaceFlow, BonusLevelSwitchesThePlayerToTheBoardAndShowsCash) {
    GlobalConstant::bonusAfterLevel = 4;
    GameController& gc = load(4);
    tap("OnTapToPlay");
    EXPECT_TRUE(gc.gameUI->cash->activeSelf());
    // Leaves time for the start and the switch to the board, so that the distance below is
    // measured at riding speed.
    engine.advance(1.5f);
    PlayerController& p = *engine.findObjectOfType<PlayerController>();
    EXPECT_EQ(p.currentShape, Shapes::HoverBoard);
    EXPECT_TRUE(p.hoverBoard->activeSelf());
    const float z0 = p.hoverBoard->transform().position().z;
    engine.advance(1.0f);
    // About 15 units in one second, with one unit of tolerance for the steps at either end.
    EXPECT_NEAR(p.hoverBoard->transform().position().z - z0, 15.0f, 1.0f);
}

TEST_F(RaceFlow, PlacesCountComputerFinishesAndTheRaceEndsOnce) {
    GameController& gc = load(0);
    tap("OnTapToPlay");
    engine.advance(1.0f);
    auto ais = engine.findObjectsOfType<AIController>();
    ASSERT_EQ(ais.size(), 3u);
    // Calls the finish handler directly in place of driving the racer to the line; each call moves
    // the next free place on by one.
    ais[0]->OnLevelSelection(nullptr);
    ais[1]->OnLevelSelection(nullptr);
    // The count starts at 1, so two computer finishes leave third place for the player.
    EXPECT_EQ(gc.position, 3);
    PlayerController& p = *engine.findObjectOfType<PlayerController>();
    p.OnLevelSelection(nullptr);
    EXPECT_TRUE(gc.IsGameEnd);
    EXPECT_TRUE(gc.IsGameWin);
    EXPECT_EQ(gc.finalPosition, 3);
    EXPECT_FALSE(gc.SettingsButton->activeSelf());
    EXPECT_TRUE(gc.EndParticles->activeSelf());
    EXPECT_FALSE(p.cam->isFollowing);
    // The result is set at once, but the end screen needs a frame to appear.
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::End);
    // A late count-down loss changes nothing; a late computer finish moves only position.
    gc.OnGameEnd(0.0f, false);
    EXPECT_TRUE(gc.IsGameWin);
    ais[2]->OnLevelSelection(nullptr);
    EXPECT_EQ(gc.position, 4);
    EXPECT_EQ(gc.finalPosition, 3);
    // Racers stay in view for a moment after the finish and are switched off about a second later.
    engine.advance(1.1f);
    EXPECT_FALSE(p.gameObject().activeSelf());
    EXPECT_FALSE(ais[0]->gameObject().activeSelf());
}

TEST_F(RaceFlow, LossAfterDelayShowsEndScreenLater) {
    GameController& gc = load(0);
    gc.OnGameEnd(1.5f, false);
    // The result is fixed at the call; the delay holds back only the screen. It is still absent at
    // 1.4 s and present at 1.6 s, either side of the 1.5 s asked for.
    EXPECT_TRUE(gc.IsGameEnd);
    EXPECT_FALSE(gc.IsGameWin);
    engine.advance(1.4f);
    EXPECT_NE(gc.gameUI->current, GameplayUI::ScreenName::End);
    engine.advance(0.2f);
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::End);
    gc.GameEnd(true);  // the player's finish after the loss does not change the result
    EXPECT_FALSE(gc.IsGameWin);
}

TEST_F(RaceFlow, BoostOfferSwitchesToTheBoardWhenEarned) {
    // Index 2 has no super character, so the tap goes straight to the race and the boost is the
    // only offer.
    GameController& gc = load(2);
    tap("OnTapToPlay");
    engine.advance(1.0f);
    PlayerController& p = *engine.findObjectOfType<PlayerController>();
    grant = false;
    tap("SwitchToSuperSpeed");
    EXPECT_EQ(placements.back(), "SuperSpeedRewarded");
    // An unearned ad keeps the offer up and the shape unchanged, so the player can try again.
    EXPECT_TRUE(gc.superSpeed->activeSelf());
    EXPECT_EQ(p.currentShape, Shapes::Human);
    grant = true;
    tap("SwitchToSuperSpeed");
    EXPECT_FALSE(gc.superSpeed->activeSelf());
    EXPECT_EQ(p.currentShape, Shapes::HoverBoard);
    // On the board the player can no longer change shape, so the buttons are disabled and the
    // press below has to be refused.
    for (auto& b : p.shapeShiftButtons->BgImages) EXPECT_FALSE(b->interactable);
    EXPECT_FALSE(press(*find("OnClickShape1").getComponent<ui::Button>()));
}

TEST_F(RaceFlow, AutomationReportsTheRace) {
    load(0);
    AutomationDriver driver(engine);
    installRaceAutomation(engine, driver);
    nlohmann::json r = driver.handle(std::string(R"({"cmd":"race"})"));
    // Reads a missing "ok" as false, so a malformed reply fails here with its text instead of at
    // the fields below.
    ASSERT_TRUE(r.value("ok", false)) << r.dump();
    EXPECT_EQ(r["level"], 0);
    EXPECT_EQ(r["bonus"], false);
    EXPECT_EQ(r["isGamePaused"], true);
    EXPECT_EQ(r["player"]["shape"], "Human");
    EXPECT_EQ(r["ai"].size(), 3u);
    EXPECT_EQ(r["screen"], "Start");
}

}  // namespace mr::test

namespace mr::test {

// The same seed plays the same race: every racer is where it was before at each look, for several
// seeds and levels of both modes and a bonus level, with the autopilot switching the player's shapes.
TEST(RaceDeterminism, SeededRacesReplayExactly) {
    struct Case {
        int mode, level;
        bool bonus;
    };
    // Plays one race from nothing in its own engine and returns its reports. The constants are
    // reset before and after, since this test has no fixture to do it.
    auto play = [](uint64_t seed, const Case& c) {
        GlobalConstant::reset();
        // Setting the value to the level's own index makes that level a bonus one, as 4 does for
        // index 4.
        if (c.bonus) GlobalConstant::bonusAfterLevel = c.level;
        Engine engine(EngineConfig{.seed = seed});
        RaceServices::of(engine).standalone.selectedMode = c.mode;
        RaceServices::of(engine).standalone.selectedLevel = c.level;
        registerRaceScenes(engine);
        engine.scenes().loadScene("Race");
        engine.tick(1.0f / 60.0f);
        GameController& gc = GameController::Instance(engine);
        gc.OnTapToPlay();
        // Some of the levels stop at the super character offer. Declining it starts the race, so
        // every case is under way before the autopilot is added.
        if (gc.superCharacterPanel && gc.superCharacterPanel->activeSelf())
            gc.OnClickSuperCharacterNoThanks();
        gc.gameObject().addComponent<Autopilot>();
        AutomationDriver driver(engine);
        installRaceAutomation(engine, driver);
        std::vector<nlohmann::json> looks;
        // The times add up: the looks are taken 4, 12 and 24 s after the start.
        for (float seconds : {4.0f, 8.0f, 12.0f}) {
            engine.advance(seconds);
            looks.push_back(driver.handle(std::string(R"({"cmd":"race"})")));
        }
        GlobalConstant::reset();
        return looks;
    };
    for (const Case& c :
         {Case{0, 0, false}, Case{0, 6, false}, Case{0, 21, false}, Case{1, 12, false}, Case{0, 4, true}}) {
        for (uint64_t seed : {1u, 42u, 977u}) {
            SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.level) +
                         (c.bonus ? " (bonus)" : "") + " seed " + std::to_string(seed));
            const std::vector<nlohmann::json> first = play(seed, c);
            // Two identical error replies would also compare equal, so the report must be good
            // before the replay is compared.
            ASSERT_EQ(first.back()["ok"], true) << first.back().dump();
            EXPECT_EQ(first.back()["bonus"], c.bonus);
            // For the same reason the player must have moved: two races that never start match
            // perfectly.
            EXPECT_GT(first.back()["player"]["distance"].get<float>(), 10.0f) << "the race got going";
            const std::vector<nlohmann::json> second = play(seed, c);
            // Compares the whole report as text with no tolerance, so a small drift in one racer's
            // position fails at the first look that shows it.
            for (size_t i = 0; i < first.size(); ++i)
                EXPECT_EQ(first[i].dump(), second[i].dump()) << "look " << i;
        }
    }
}

}  // namespace mr::test
