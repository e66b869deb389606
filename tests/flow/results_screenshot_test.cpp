// Renders the results after a first place, the progression bar and a loss, and the consent panel,
// splash and stand-in menu of a start-up, offscreen; each picture is checked where a player looks:
// the headline's letters in their colour, the main controls in theirs, the cards drawn.
// MR_SCREENSHOT_DIR keeps the PNGs (docs/results.png is made this way).

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "flow/FlowScenes.h"
#include "flow/FlowScreens.h"
#include "flow/MissionEnd.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiBuild.h"
#include "race/GameController.h"
#include "race/LevelShapeShifting.h"
#include "tests/flow/FlowFixture.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/AdBadgeClearance.h"
#include "tests/support/PixelChecks.h"
#include "ui/Palette.h"

namespace mr::flowtest {
namespace {

// The share of the named object's region (found under root) within reach of colour.
float shareOf(const Image& img, GameObject& root, const std::string& path, glm::vec4 colour) {
    // An empty path measures root itself, as the check of the menu's play button does.
    GameObject* o = path.empty() ? &root : root.find(path);
    EXPECT_NE(o, nullptr) << path;
    // A missing object has already failed above; the share of 0 avoids reading through null and
    // also fails a caller that asks for more than some positive share. The alpha of the colour is
    // dropped, and 0.14 is how far a pixel may lie from it.
    return o ? test::shareNear(img, test::pictureRectOf(img, *o), glm::vec3(colour), 0.14f) : 0.0f;
}
// The share of the region unlike its commonest colour: letters on a button or a backdrop.
float marksOf(const Image& img, GameObject& root, const std::string& path) {
    GameObject* o = root.find(path);
    EXPECT_NE(o, nullptr) << path;
    // No colour is named here, so this suits captions and mixed drawings. A region filled with one
    // flat colour gives a share near 0.
    return o ? test::shareUnlikeCommonest(img, test::pictureRectOf(img, *o)) : 0.0f;
}
struct Expect {
    const char* path;
    glm::vec4 colour;
    float least;  // the least share of the region in that colour
};
// The paths are looked up under root, so equal names on other panels do not matter. A failed row
// does not stop the loop, and the rest of the table is still measured.
void expectColours(const Image& img, GameObject& root, std::initializer_list<Expect> table) {
    for (const Expect& e : table) {
        const float share = shareOf(img, root, e.path, e.colour);
        EXPECT_GT(share, e.least) << e.path << " is not drawn in its colour";
    }
}

class ResultsPicture : public FlowTest {
protected:
    // Builds the state a finished race leaves behind without running one: a level, the controller
    // with its outcome, and the results screen wired to both.
    void race(bool won, int place) {
        Engine::BuildScope build(*engine);
        GameObject& levelObject = engine->createObject("Level");
        auto& level = levelObject.addComponent<LevelShapeShifting>();
        level.Description = "Level 1 complete: +50 XP";
        GameController& gc = GameController::Instance(*engine);
        gc.currentLevel = refOf(&level);
        gc.IsGameWin = won;
        gc.finalPosition = place;
        GameObject& end = engine->createObject("End");
        // The screen is built switched off, so a test can still change the profile and the
        // controller before it opens.
        end.setActive(false);
        buildResultsScreen(end).gameController = refOf(&gc);
        endScreen = end.ref();
    }
    void keep(test::Offscreen& off, const char* file) {
        // Without the variable nothing is written and the pixel checks alone decide. With it, a
        // picture that cannot be saved fails the test.
        if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/" + file));
        }
    }
    Ref<GameObject> endScreen;
};

TEST_F(ResultsPicture, TheProgressionPanelAndTheLossPanelDraw) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    // Set before the screen opens, because the bar's start and end are worked out from the level.
    profile->setLevel(2);
    race(true, 2);
    endScreen->setActive(true);
    engine->advance(5.5f);  // the stage completes and the claim is offered
    {
        // The block ends the panel reference before the screen it belongs to is destroyed.
        auto picture = off.renderer->captureFrame();
        ASSERT_TRUE(picture);
        GameObject& panel = *engine->find("progressionObj");
        expectColours(
            *picture, panel,
            {{"Title", palette::kGold, 0.05f}, {"OnContinueProgression_true", palette::kOrange, 0.3f}});
        EXPECT_GT(marksOf(*picture, panel, "WeaponCard"), 0.15f) << "the weapon on its card";
    }
    keep(off, "progression.png");
    endScreen->destroy();
    // Both screens use the same object names. This tick lets the first one go before the second is
    // built, so the lookup of loseObject cannot land on the old screen.
    engine->tick(0.01f);
    race(false, 4);
    endScreen->setActive(true);
    engine->advance(1.0f);
    auto picture = off.renderer->captureFrame();
    ASSERT_TRUE(picture);
    GameObject& lose = *engine->find("loseObject");
    expectColours(*picture, lose,
                  {{"Headlines", palette::kRed, 0.05f},
                   {"LevelSkipped", palette::kOrange, 0.3f},
                   {"OnRestartLevel", palette::kGreen, 0.3f},
                   {"OnHomeButtonClick_false", palette::kBlue, 0.3f}});
    EXPECT_GT(marksOf(*picture, lose, "LoseCard"), 0.06f) << "the loss card's caption and tip";
    keep(off, "lose.png");
}

TEST_F(ResultsPicture, TheAdBadgesKeepOffTheirButtonsWords) {
    race(true, 1);
    // One offer from each panel: the win's multiplier, the loss's skip and the progression's
    // claim.
    for (const char* button : {"RewardMutiplyed", "LevelSkipped", "OnContinueProgression_true"}) {
        GameObject* o = nullptr;  // the offers start hidden
        // Walks the objects until the name matches; returning false ends the walk at the first
        // match.
        engine->forEachObject([&](GameObject& g) {
            if (g.name() == button) o = &g;
            return o == nullptr;
        });
        ASSERT_NE(o, nullptr) << button;
        // An object shows only when all its ancestors are active, so the climb switches on the
        // offer and each parent up to the root.
        for (GameObject* p = o; p; p = p->parent()) p->setActive(true);
        engine->tick(1.0f / 60.0f);
        // Each overlap is reported as its own failure and the loop goes on to the other offers.
        for (const std::string& problem : test::badgeOverWords(*o)) ADD_FAILURE() << problem;
    }
}

TEST_F(ResultsPicture, AFirstPlaceLooksFinished) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    profile->setProgression(6);  // straight to the payout
    { Engine::BuildScope build(*engine); }
    race(true, 1);
    // The controller's running counter differs from the finishing place of 1, as it does when
    // others finish later. The results go by finalPosition.
    GameController::Instance(*engine).position = 3;
    endScreen->setActive(true);
    engine->advance(4.0f);  // the multiplier offer and the "No, thanks" are up
    auto* end = engine->findObjectOfType<MissionEnd>();
    ASSERT_NE(end, nullptr);
    // The needle swings by itself, so it is put at a known spot to make the picture repeatable. 30
    // lies well inside the x5 zone, which ends at 75, and the tick that follows brings the screen
    // up to date.
    end->SetNeedle(30.0f);
    engine->tick(1.0f / 60.0f);
    auto picture = off.renderer->captureFrame();
    ASSERT_TRUE(picture);
    // The centre of the place badge is gold, the backdrop dark blue.
    const uint32_t badge = picture->pixel(270, 260);
    EXPECT_GT((badge >> 24) & 0xFF, 200u) << std::hex << badge;
    GameObject& win = *engine->find("winObject");
    expectColours(*picture, win,
                  {{"Headlines", palette::kGold, 0.05f},
                   {"PlaceBadge", palette::kGold, 0.15f},
                   {"RewardMutiplyed", palette::kOrange, 0.3f}});
    EXPECT_GT(marksOf(*picture, win, "OnNextLevel_false"), 0.05f) << "the No, thanks caption";
    EXPECT_GT(marksOf(*picture, win, "RewardCard"), 0.1f) << "the reward card's coin and amount";
    EXPECT_GT(marksOf(*picture, win, "LuckBar"), 0.2f) << "the needle's zones";
    // The shares say what is drawn in a region but not that the region lies within the picture, so
    // the place is checked separately.
    for (const char* path : {"PlaceBadge", "LuckBar", "RewardMutiplyed", "OnNextLevel_false"})
        EXPECT_TRUE(test::onScreen(*picture, *win.find(path))) << path;
    keep(off, "results.png");
}

}  // namespace
}  // namespace mr::flowtest

namespace mr::flowtest {
namespace {

// Needs no race set up by hand: the test loads the startup scene and lets the scenes follow one
// another.
class StartPicture : public FlowTest {};

TEST_F(StartPicture, TheConsentPanelAndTheMenuDraw) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    registerFlowScenes(*engine);
    engine->scenes().loadScene(kStartupScene);
    engine->advance(0.5f);
    auto picture = off.renderer->captureFrame();
    ASSERT_TRUE(picture);
    GameObject& consent = *engine->find("ConsentPanel");
    expectColours(*picture, consent,
                  {{"Card", palette::kWhite, 0.4f},
                   {"Card/Header", palette::kBlue, 0.5f},
                   {"Card/PrivacyPolicyAccepted", palette::kGreen, 0.3f}});
    EXPECT_GT(marksOf(*picture, consent, "Card/Message"), 0.05f) << "the consent text";
    EXPECT_GT(marksOf(*picture, consent, "Card/Rejected"), 0.05f) << "the No, thanks caption";
    if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/consent.png"));
    }
    // Calls the button's listeners directly, so this test does not depend on where a tap would
    // land.
    engine->find("PrivacyPolicyAccepted")->getComponent<ui::Button>()->onClick.invoke();
    engine->advance(0.3f);
    picture = off.renderer->captureFrame();
    ASSERT_TRUE(picture);
    GameObject* splash = nullptr;
    // Several objects may carry this name, so the one active together with its parents is taken as
    // the splash.
    for (GameObject* o : engine->findAllNamed("Loading"))
        if (o->activeInHierarchy()) splash = o;
    ASSERT_NE(splash, nullptr) << "the splash follows the consent";
    expectColours(*picture, *splash,
                  {{"Title", palette::kGold, 0.1f},
                   {"Title2", palette::kOrange, 0.1f},
                   {"Progress", palette::kGold, 0.2f}});
    if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/splash.png"));
    }
    // With the 0.3 seconds above, this makes 6 seconds from the consent, by which time the splash
    // must have given way to the menu.
    engine->advance(5.7f);
    ASSERT_NE(engine->scenes().getSceneByName("MainMenu"), nullptr);
    picture = off.renderer->captureFrame();
    ASSERT_TRUE(picture);
    GameObject* play = engine->find("OnPlayButton");
    ASSERT_NE(play, nullptr);
    // The button is already the root here, hence the empty path.
    EXPECT_GT(shareOf(*picture, *play, "", palette::kGreen), 0.3f) << "the menu's play button";
    if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/menu.png"));
    }
}

}  // namespace
}  // namespace mr::flowtest
