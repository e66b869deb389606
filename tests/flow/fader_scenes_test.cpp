// The screen fader runs its action once at the dark middle; the flow's scenes load one another.

#include <gtest/gtest.h>

#include "flow/FlowScenes.h"
#include "flow/SceneHandler.h"
#include "flow/ScreenFader.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "tests/flow/FlowFixture.h"

namespace mr::flowtest {
namespace {

class Fader : public FlowTest {};

// The checks bracket the dark middle: nothing has run 0.2 s in, the action has run by 0.5 s, and
// by 1.5 s the curtain is inactive again.
TEST_F(Fader, RunsTheActionOnceWhenFullyDarkThenClears) {
    ScreenFader& fader = buildScreenFader(*engine);
    engine->tick(0.01f);
    int runs = 0;
    float alphaAtAction = -1.0f;
    fader.Fade([&] {
        ++runs;
        // Sampled inside the action, because the curtain clears afterwards and a later reading
        // would not show how dark it was.
        alphaAtAction = fader.curtain->color.a;
    });
    EXPECT_TRUE(fader.curtain->gameObject().activeSelf());  // takes taps while it runs
    run(0.2f);
    EXPECT_EQ(runs, 0);
    run(0.3f);
    EXPECT_EQ(runs, 1);
    EXPECT_FLOAT_EQ(alphaAtAction, 1.0f);
    run(1.0f);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(fader.fading());
    EXPECT_FALSE(fader.curtain->gameObject().activeSelf());
}

// The second request comes 0.1 s in, before the middle, and replaces the pending action: the first
// callback is dropped, not queued.
TEST_F(Fader, ANewRequestDuringAFadeTakesTheMiddleOnce) {
    ScreenFader& fader = buildScreenFader(*engine);
    int first = 0, second = 0;
    fader.Fade([&] { ++first; });
    run(0.1f);
    fader.Fade([&] { ++second; });
    run(1.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// The fade has to advance on unscaled time; on scaled time a stopped clock would hold the curtain
// up and the action would never run.
TEST_F(Fader, TimeScaleZeroStillFades) {
    ScreenFader& fader = buildScreenFader(*engine);
    engine->time().setTimeScale(0.0f);
    int runs = 0;
    fader.Fade([&] { ++runs; });
    run(1.0f);
    EXPECT_EQ(runs, 1);
}

class FlowScenesTest : public FlowTest {
protected:
    FlowScenesTest() { registerFlowScenes(*engine); }
};

TEST_F(FlowScenesTest, TheTestSceneJumpsToTheMenuAndTheMenuAddsItsMap) {
    engine->scenes().loadScene(kStartupScene);  // the persistent scene handler
    engine->scenes().loadScene("TestScene");
    run(0.5f);
    EXPECT_NE(engine->scenes().getSceneByName("MainMenu"), nullptr);
    EXPECT_NE(engine->scenes().getSceneByName("Map_Default"), nullptr);
    ASSERT_NE(SceneHandler::Instance, nullptr);
}

TEST_F(FlowScenesTest, AnsweredConsentStartsTheSplashAtOnceAndItReachesTheMenu) {
    // Set before the scene loads, since the consent panel is looked for straight after loading,
    // with no frame in between.
    prefs().setString("PPAccepted", "Yes");
    engine->scenes().loadScene(kStartupScene);
    EXPECT_EQ(engine->find("ConsentPanel"), nullptr);
    run(6.0f);
    EXPECT_NE(engine->scenes().getSceneByName("MainMenu"), nullptr);
    EXPECT_EQ(adRouter->count("ShowAdIfReady"), 1);
    EXPECT_EQ(adRouter->count("Consent:true"), 1);
    bool splash = false;
    for (const auto& line : engine->system<Services>()->eventLog().read(0))
        if (line.value("name", "") == "TutorialSplash") splash = true;
    EXPECT_TRUE(splash);
}

TEST_F(FlowScenesTest, RestartReloadsTheRace) {
    // A one-object Race is enough here: finding RaceRoot shows that Restart led on to it.
    engine->scenes().registerScene("Race", [](Scene& s) { s.createObject("RaceRoot"); });
    engine->scenes().loadScene("Restart");
    run(2.0f);
    EXPECT_NE(engine->find("RaceRoot"), nullptr);
}

}  // namespace
}  // namespace mr::flowtest
