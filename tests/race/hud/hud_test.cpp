// The HUD's screens: switching, pause and resume to the screen it came from while unscaled timers
// still run, home, the offline panel and the environment variants.

#include "hud_fixture.h"
#include "platform/input/Input.h"
#include "platform/physics/Collision.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/services/Services.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "profile/GlobalConstant.h"
#include "race/AIController.h"
#include "race/PlayerController.h"
#include "race/RaceServices.h"
#include "race/ShapeController.h"
#include "race/hud/GameplayUI.h"
#include "race/hud/ShapeShiftButtons.h"
#include "race/track/EnviornmentAddOn.h"
#include "tests/support/AdBadgeClearance.h"
#include "ui/SliderGlide.h"

namespace mr::test {
namespace {

using Screen = GameplayUI::ScreenName;

// Adds to the shared race fixture a way into a running race and a list of the screens on show.
// Tests that need racers under way call racing(); those that look at the intro, or set a global
// before the level is chosen, call load(0) themselves.
class Hud : public HudRace {
protected:
    GameplayUI& racing() {
        load(0);
        tap("OnTapToPlay");
        // Three seconds let the start of the race play out, so callers get racers that are already
        // moving.
        run(3.0f);
        return *gc->gameUI;
    }
    // Which screen objects are showing.
    std::vector<std::string> shown() {
        // The names come out in the order of Screens. Comparing the whole list with a single name
        // proves both that this screen is on and that the others are off.
        std::vector<std::string> out;
        for (auto& s : gc->gameUI->Screens)
            if (s.Object->activeSelf()) out.push_back(s.m_Name);
        return out;
    }
};

TEST_F(Hud, ScreensShowOneAtATime) {
    load(0);
    EXPECT_EQ(shown(), std::vector<std::string>{"Start"});
    tap("OnTapToPlay");
    EXPECT_EQ(shown(), std::vector<std::string>{"HUD"});
    GameplayUI& ui = *gc->gameUI;
    // No button is pressed here: SetScreen is called directly. HUD was current at that moment, so
    // it is what prevScreen must hold afterwards.
    ui.SetScreen(Screen::End);
    EXPECT_EQ(shown(), std::vector<std::string>{"End"});
    EXPECT_EQ(ui.prevScreen, Screen::HUD);
}

TEST_F(Hud, PauseFreezesTheRaceButUnscaledTimersRunAndResumeReturns) {
    GameplayUI& ui = racing();
    PlayerController& p = *gc->shapeShiftButtons->_playerController;
    auto& human = *p.humanShape->getComponent<ShapeController>();
    // The collision is handed straight to the handler, so no physical contact is needed; the tag
    // and the object pointer are all that is filled in.
    GameObject& ball = engine->createObject("Ball");
    ball.setTag("Ball");
    Collision hit;
    hit.gameObject = &ball;
    human.onCollisionEnter(hit);  // knocked back for 2.3 s, unscaled
    ASSERT_TRUE(human.isHitBackWait);
    // Both timers are started before the pause, so each has to run out while the time scale is 0.
    tap("OnClickShape2");  // the car's leave animation, also unscaled
    ASSERT_TRUE(p.isSwitching);
    tap("OnPauseButton");
    EXPECT_EQ(shown(), std::vector<std::string>{"Paused"});
    EXPECT_EQ(engine->time().timeScale(), 0.0f);
    EXPECT_TRUE(ui.adsCaller->activeSelf());
    run(0.5f);
    EXPECT_FALSE(p.isSwitching) << "the switch completes in the pause menu";
    EXPECT_TRUE(p.jeepShape->activeSelf());
    // Taken after the switch, because the jeep is the shape on show from then on. A racer still
    // moving in the pause menu would leave this point during the next two seconds.
    const glm::vec3 at = p.jeepShape->transform().position();
    // With the 0.5 s above this makes 2.5 s of paused time, just past the 2.3 s the knock-back
    // lasts.
    run(2.0f);
    EXPECT_FALSE(human.isHitBackWait) << "the knock-back ends in the pause menu";
    EXPECT_LT(glm::distance(p.jeepShape->transform().position(), at), 0.01f) << "nothing moves";
    tap("OnResumeButton");
    EXPECT_EQ(ui.current, Screen::HUD);
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
    EXPECT_TRUE(gc->shapeShiftButtons->IsAnimationPlaying) << "the HUD's buttons spin again when shown";
}

TEST_F(Hud, HomeRestoresTimeAndShowsLoading) {
    racing();
    tap("OnPauseButton");
    tap("OnHomeButton");
    EXPECT_EQ(gc->gameUI->current, Screen::Loading);
    // The scale was 0 in the pause menu. Left at that, it would keep everything on scaled time
    // frozen after the race is left.
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
}

TEST_F(Hud, OfflinePanelStaysUntilOkFindsTheNetwork) {
    // The test plays the network itself by flipping this service's reachability, so the result
    // does not depend on the machine's own connection.
    Services& services = engine->addSystem<Services>(*engine, ServiceSettings{}, "");
    GameplayUI& ui = racing();
    EXPECT_FALSE(ui.NoInternetPanel->activeSelf());
    services.reachability().setReachable(false);
    // The race gets a few frames to notice the change before the panel is looked for.
    run(0.1f);
    EXPECT_TRUE(ui.NoInternetPanel->activeSelf());
    // OK is pressed once in each state: offline it must leave the panel up, online it must close
    // it and leave the HUD as the current screen.
    tap("OnOkInternetConnectionPanel");
    EXPECT_TRUE(ui.NoInternetPanel->activeSelf()) << "still offline";
    services.reachability().setReachable(true);
    tap("OnOkInternetConnectionPanel");
    EXPECT_FALSE(ui.NoInternetPanel->activeSelf());
    EXPECT_EQ(ui.current, Screen::HUD);
}

TEST_F(Hud, TheOfflinePanelHoldsTheRaceStillAndKeysDoNotReachTheButtonsUnderIt) {
    Services& services = engine->addSystem<Services>(*engine, ServiceSettings{}, "");
    GameplayUI& ui = racing();
    PlayerController& p = *gc->shapeShiftButtons->_playerController;
    services.reachability().setReachable(false);
    run(0.1f);
    ASSERT_TRUE(ui.NoInternetPanel->activeSelf());
    EXPECT_EQ(engine->time().timeScale(), 0.0f) << "the racers wait behind the panel";
    const glm::vec3 at = p.humanShape->transform().position();
    // Each key is held for 0.05 s and then released for 0.05 s, so a handler that reacts to either
    // edge would be caught. With no panel in the way, Num2 picks the car and Escape pauses, as the
    // key test further down shows.
    for (Key k : {Key::Num1, Key::Num2, Key::Num3, Key::Escape}) {
        engine->input().keyDown(k);
        run(0.05f);
        engine->input().keyUp(k);
        run(0.05f);
    }
    run(1.0f);
    EXPECT_EQ(p.currentShape, Shapes::Human) << "no key reaches a covered shape button";
    EXPECT_EQ(ui.current, Screen::HUD) << "nor the covered pause button";
    EXPECT_LT(glm::distance(p.humanShape->transform().position(), at), 0.01f);
    services.reachability().setReachable(true);
    tap("OnOkInternetConnectionPanel");
    EXPECT_FALSE(ui.NoInternetPanel->activeSelf());
    EXPECT_EQ(engine->time().timeScale(), 1.0f) << "the race goes on once the panel closes";
    // The key that did nothing a moment ago now changes the shape, which shows that the panel was
    // holding it back and that the key is bound at all.
    engine->input().keyDown(Key::Num2);
    run(0.05f);
    engine->input().keyUp(Key::Num2);
    EXPECT_EQ(p.currentShape, Shapes::Car);
}

TEST(EnvironmentVariants, ByFlagAndLevel) {
    // The rows follow (level / flag) % 3 in whole numbers, so the flag is how many levels a
    // variant lasts. With flag 2, level 5 gives 5 / 2 = 2 and level 6 gives 3 % 3 = 0, the first
    // variant again. Flag 0 must not be divided by: it keeps variant 0 throughout.
    const struct {
        int flag;
        std::vector<int> variants;  // levels 0..8
    } cases[] = {
        {1, {0, 1, 2, 0, 1, 2, 0, 1, 2}},
        {2, {0, 0, 1, 1, 2, 2, 0, 0, 1}},
        {3, {0, 0, 0, 1, 1, 1, 2, 2, 2}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        for (int level = 0; level < 9; ++level)
            EXPECT_EQ(static_cast<int>(environmentVariant(c.flag, level)), c.variants[level])
                << "flag " << c.flag << " level " << level;
}

TEST(EnvironmentVariants, SceneryAndFogTakeTheLevelsVariant) {
    // Flag 2 gives variant 1 (snow) at level 2 and variant 2 (sand) at level 5. The last two rows
    // both end on the default material but differ in colour: flag 1 at level 3 has come round to
    // variant 0 and still sets its fog, while flag 0 leaves the authored fog alone.
    const struct {
        int flag, level;
        const char* material;
        bool fogChanged;
    } cases[] = {
        {2, 2, "snow", true}, {2, 5, "sand", true}, {1, 3, "default", true}, {0, 1, "default", false}};
    for (const auto& c : cases) {
        // The constants are shared by the whole program, so each case starts from the defaults and
        // changes one flag. The new Engine below does the same for the render settings.
        GlobalConstant::reset();
        GlobalConstant::envChangeAfterLevel = c.flag;
        Engine engine;
        RaceServices::of(engine).standalone.selectedLevel = c.level;
        // Read before applyEnvironmentColours can replace it; the case with flag 0 is compared
        // with this value.
        const glm::vec4 authoredFog = RenderSettings::of(engine).fogColor;
        auto mountains = makeMaterial(glm::vec4(0.1f), "mountains");
        applyEnvironmentColours(engine, mountains.get());

        GameObject& rock = engine.createObject("Rock");
        // Kept inactive while it is put together. The add-on makes its choice when the object is
        // activated, and by then it needs its mesh, its materials and its three variant objects.
        rock.setActive(false);
        auto& mesh =
            rock.addComponent<MeshRenderer>(MeshFactory::box(glm::vec3(1.0f)), makeMaterial(glm::vec4(1)));
        auto& addOn = rock.addComponent<EnviornmentAddOn>();
        addOn.mesh = refOf(&mesh);
        addOn.defaultEnv = makeMaterial(glm::vec4(1), "default");
        addOn.snowEnv = makeMaterial(glm::vec4(1), "snow");
        addOn.sandEnv = makeMaterial(glm::vec4(1), "sand");
        addOn.checkObj = true;
        for (auto* slot : {&addOn.defaultObj, &addOn.snowObj, &addOn.sandObj})
            *slot = engine.createObject("variant", &rock).ref();
        rock.setActive(true);

        EXPECT_EQ(mesh.material()->name, c.material) << c.flag << "/" << c.level;
        // The expected object is picked by the add-on's own levelType. The material check above is
        // what ties that number to the variant the case asks for.
        GameObject* shown = addOn.levelType == 1   ? addOn.snowObj.get()
                            : addOn.levelType == 2 ? addOn.sandObj.get()
                                                   : addOn.defaultObj.get();
        EXPECT_TRUE(shown->activeSelf());
        // Counting catches a variant that was left on beside the right one.
        int active = 0;
        for (auto* o : {addOn.defaultObj.get(), addOn.snowObj.get(), addOn.sandObj.get()})
            active += o->activeSelf();
        EXPECT_EQ(active, 1);
        const EnvVariant v = static_cast<EnvVariant>(addOn.levelType);
        if (c.fogChanged) {
            EXPECT_EQ(RenderSettings::of(engine).fogColor, variantFogColor(v));
            EXPECT_EQ(mountains->color, variantMountainsColor(v));
        } else {
            EXPECT_EQ(RenderSettings::of(engine).fogColor, authoredFog);
            EXPECT_EQ(mountains->color, glm::vec4(0.1f));
        }
    }
    // The last case's flag would otherwise stay set for the tests that run after this one.
    GlobalConstant::reset();
}

TEST_F(Hud, ComputerRacersMeasureProgressToTheirOwnFinish) {
    racing();
    auto ais = engine->findObjectsOfType<AIController>();
    ASSERT_EQ(ais.size(), 3u);
    for (AIController* ai : ais) {
        float nearest = 1e9f;
        // Every lane ends in a FinishA of its own, and the one closest to where the racer started
        // is taken as its own. Measuring to another lane's finish would give a slightly longer
        // distance and a bar that never quite matches the racer.
        for (GameObject* f : engine->findGameObjectsWithTag("FinishA"))
            nearest = std::min(nearest, glm::distance(ai->startingPoint, f->transform().position()));
        EXPECT_FLOAT_EQ(ai->ActualDistance, nearest) << ai->gameObject().name();
        EXPECT_GT(sliderTarget(*ai->PositionSlider), 0.0f) << "its bar moves";
        // The target is the share of the way covered: 25 units out of 100 give 0.25. The value on
        // show glides after the target, which is why it is compared below with a tolerance of
        // 0.03.
        EXPECT_FLOAT_EQ(sliderTarget(*ai->PositionSlider), ai->currDistance / ai->ActualDistance);
        const auto* shown = ai->PositionSlider.get();
        ASSERT_NE(shown, nullptr);
        EXPECT_NEAR(shown->value(), sliderTarget(*ai->PositionSlider), 0.03f) << "the bar follows";
    }
}

TEST_F(Hud, BonusLevelShowsOnlyThePlayersBarAndTheCash) {
    GlobalConstant::bonusAfterLevel = 0;  // every level is a bonus level
    load(0);
    tap("OnTapToPlay");
    EXPECT_TRUE(gc->isBonusLevel());
    // activeInHierarchy is asked, not activeSelf, because a row that is on itself is still hidden
    // when something above it is off.
    EXPECT_TRUE(find("Row0").activeInHierarchy());
    for (const char* row : {"Row1", "Row2", "Row3"}) EXPECT_FALSE(find(row).activeInHierarchy()) << row;
    EXPECT_TRUE(gc->gameUI->cash->activeInHierarchy());
}

TEST_F(Hud, KeysPressTheShapeButtonsAndBackPauses) {
    GameplayUI& ui = racing();
    PlayerController& p = *gc->shapeShiftButtons->_playerController;
    engine->input().keyDown(Key::Num2);
    run(0.05f);
    engine->input().keyUp(Key::Num2);
    EXPECT_EQ(p.currentShape, Shapes::Car);
    // Escape works both ways: from the HUD it pauses, from the pause menu it resumes. The release
    // in between makes the second press a new one.
    engine->input().keyDown(Key::Escape);
    run(0.05f);
    engine->input().keyUp(Key::Escape);
    EXPECT_EQ(ui.current, Screen::Paused);
    engine->input().keyDown(Key::Escape);
    run(0.05f);
    engine->input().keyUp(Key::Escape);
    EXPECT_EQ(ui.current, Screen::HUD);
}

// The mission caption over the race is read in its first seconds and then leaves the road clear;
// a pause holds it, and a new mission shows in full again.
TEST_F(Hud, TheMissionCaptionFadesAfterItsFirstSecondsAndANewOneShowsAgain) {
    GameplayUI& ui = racing();
    ui::CanvasGroup& caption = *find("Mission").getComponent<ui::CanvasGroup>();
    // The caption's time is counted from this call, so the three seconds racing() has already run
    // do not matter.
    ui.ShowMission("First light", "Run to the line.");
    run(1.0f);
    EXPECT_FLOAT_EQ(caption.alpha, 1.0f);
    ui.OnPauseButton();
    // Ten seconds is far longer than the caption lasts in a running race, so one timed on unscaled
    // time would be gone by the resume.
    run(10.0f);
    ui.OnResumeButton();
    EXPECT_FLOAT_EQ(caption.alpha, 1.0f) << "faded while the race was held";
    // By the end of this the caption has had 5 s of running race, 1 before the pause and 4 after,
    // and must have faded out completely.
    run(4.0f);
    EXPECT_FLOAT_EQ(caption.alpha, 0.0f);
    ui.ShowMission("Second wind", "Run on.");
    // Long enough for a fade carried over from the first mission to show in the alpha.
    run(0.2f);
    EXPECT_FLOAT_EQ(caption.alpha, 1.0f);
}

}  // namespace
}  // namespace mr::test

namespace mr::test {
namespace {

// Shows the object with everything above it, the way its screen would.
void showWithParents(GameObject& o) {
    // An object under a switched-off parent stays hidden whatever its own state, so the walk goes
    // on up to the root, where parent() is null.
    for (GameObject* p = &o; p; p = p->parent()) p->setActive(true);
}

TEST_F(Hud, TheAdBadgesKeepOffTheirButtonsWords) {
    load(0);
    for (const char* button : {"OnClickSuperCharacterWatchVideo", "SwitchToSuperSpeed"}) {
        GameObject& b = find(button);
        showWithParents(b);
        // One frame passes between showing the button and measuring it, so that anything placed
        // frame by frame is where it belongs.
        engine->tick(1.0f / 60.0f);
        for (const std::string& problem : badgeOverWords(b)) ADD_FAILURE() << problem;
    }
}

}  // namespace
}  // namespace mr::test
