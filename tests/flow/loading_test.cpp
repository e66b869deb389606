// The loading bar, the single app-open request, the map handler and the start-up quality choice.

#include <gtest/gtest.h>

#include "flow/FlowScenes.h"
#include "flow/FlowScreens.h"
#include "flow/Loading.h"
#include "flow/SceneHandler.h"
#include "flow/StartUp.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiBuild.h"
#include "tests/flow/FlowFixture.h"
#include "ui/Label.h"

namespace mr::flowtest {
namespace {

TEST(LoadingBar, FormatsPercentWithTwoDigitsEachSide) {
    EXPECT_EQ(Loading::formatPercent(0.0f), "00.00");
    EXPECT_EQ(Loading::formatPercent(0.1f), "10.00");
    // 5.25 % has a one-digit whole part, so it is padded to 05.25; two digits is a minimum width,
    // as 100.00 keeps all three.
    EXPECT_EQ(Loading::formatPercent(0.0525f), "05.25");
    EXPECT_EQ(Loading::formatPercent(1.0f), "100.00");
}

TEST(LoadingBar, StepFollowsTheRunningSumAndStopsAtFull) {
    // factor = dt * 0.5 / (1 - bar): from 0 with dt 0.1 the bar covers 5 % of the way to the goal.
    EXPECT_NEAR(Loading::stepBar(0.0f, 1.0f, 1, 0.1f), 0.05f, 1e-6f);
    // The factor is 0.1 * 0.5 / (1 - 0.5) = 0.1, applied to the 0.4 left to the goal, which gives
    // 0.54.
    EXPECT_NEAR(Loading::stepBar(0.5f, 0.9f, 1, 0.1f), 0.5f + 0.4f * 0.1f, 1e-6f);
    // Here the factor is 0.05 / 0.01 = 5 and the goal is far beyond full, so the result has to be
    // capped at 1.
    EXPECT_FLOAT_EQ(Loading::stepBar(0.99f, 50.0f, 1, 0.1f), 1.0f);  // the sum may run far past 1
    // At a full bar the divisor 1 - bar is zero; the result must still be exactly 1, not infinite
    // or NaN.
    EXPECT_FLOAT_EQ(Loading::stepBar(1.0f, 3.0f, 1, 0.1f), 1.0f);
}

class LoadingScreen : public FlowTest {
protected:
    // Builds the panel in scene Here and returns it; each test then activates it to start the
    // loading. Next holds a single object, so finding NextRoot means the target was loaded.
    Loading& make(bool showAppOpen, const std::string& target = "Next") {
        engine->scenes().registerScene("Next", [](Scene& s) { s.createObject("NextRoot"); });
        // The builder captures the parameters by reference, so Here has to be built before make
        // returns.
        engine->scenes().registerScene("Here", [&](Scene& s) {
            GameObject& canvas = ui::createCanvas(s).gameObject();
            loading = refOf(&buildLoadingPanel(canvas, {.target = target, .ShowAppOpen = showAppOpen}));
        });
        engine->scenes().loadScene("Here");
        return *loading;
    }
    // Turns false once the panel is destroyed with its scene, so tests also use it to ask whether
    // the loading screen is still up.
    Ref<Loading> loading;
};

TEST_F(LoadingScreen, WithoutAppOpenTheBarStartsAtZeroAndNoAdIsAsked) {
    Loading& l = make(false);
    l.gameObject().setActive(true);
    engine->tick(1.0f / 60.0f);
    EXPECT_LT(l.bar(), 0.05f);
    run(3.0f);
    EXPECT_NE(engine->find("NextRoot"), nullptr);
    EXPECT_EQ(adRouter->count("ShowAdIfReady"), 0);
}

TEST_F(LoadingScreen, AppOpenIsAskedOnceAtTheFirstFramePastSeventyPercent) {
    GlobalConstant::isAppOpen = true;
    adRouter->appOpenReady = true;
    Loading& l = make(true);
    l.gameObject().setActive(true);
    engine->tick(0.1f);
    // During the hold the bar stands at exactly 0.1, which tells it apart from a bar that started
    // from zero.
    EXPECT_FLOAT_EQ(l.bar(), 0.1f);
    EXPECT_EQ(labelOf(l.Percentage), "10.00");
    run(3.0f);  // the app-open pause
    // Holds the bar of the frame before, so that after the loop before <= 0.7 < bar pins the
    // crossing to the last tick. The count is checked as 0 ahead of every tick, so the one request
    // must come from that same tick.
    float before = l.bar();
    // The reference is tested first because the panel may go away with its scene during a tick.
    while (loading && l.bar() <= 0.7f) {
        EXPECT_EQ(adRouter->count("ShowAdIfReady"), 0) << "asked at bar " << l.bar();
        before = l.bar();
        engine->tick(1.0f / 60.0f);
    }
    ASSERT_TRUE(loading) << "the scene loaded before the bar passed 70 %";
    EXPECT_LE(before, 0.7f);
    EXPECT_EQ(adRouter->count("ShowAdIfReady"), 1);
    run(3.0f);
    EXPECT_NE(engine->find("NextRoot"), nullptr);
    EXPECT_EQ(adRouter->count("ShowAdIfReady"), 1);
}

// The hold before loading is for an ad about to show; without one the bar starts at once, and the
// request past 70 % still comes (the router loads or falls back then).
TEST_F(LoadingScreen, AppOpenHoldOnlyWhenTheFlagIsOnAndAnAdIsReady) {
    struct Case {
        bool flag, ready, hold;
    };
    for (const Case c : {Case{false, false, false}, Case{false, true, false}, Case{true, false, false},
                         Case{true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "flag " << c.flag << ", ad ready " << c.ready);
        GlobalConstant::isAppOpen = c.flag;
        adRouter->appOpenReady = c.ready;
        // The engine and router are shared by all four cases, so old requests are cleared to let
        // each case count exactly one of its own.
        adRouter->requests.clear();
        Loading& l = make(true);
        l.gameObject().setActive(true);
        engine->tick(0.1f);
        if (c.hold) {
            EXPECT_FLOAT_EQ(l.bar(), 0.1f);
        } else {
            EXPECT_LT(l.bar(), 0.1f);
        }
        run(1.0f);
        // About 1.1 s in, a bar without the hold has already loaded Next, while a held one has
        // not; 3 s later both have.
        EXPECT_EQ(engine->find("NextRoot") != nullptr, !c.hold);
        run(3.0f);
        EXPECT_NE(engine->find("NextRoot"), nullptr);
        EXPECT_EQ(adRouter->count("ShowAdIfReady"), 1);
    }
}

TEST_F(LoadingScreen, ReportsTheLoadingEventOfItsTarget) {
    Loading& l = make(false);
    l.gameObject().setActive(true);
    run(0.2f);
    bool found = false;
    for (const auto& line : engine->system<Services>()->eventLog().read(0))
        if (line.value("name", "") == "Screen_Loading_Next") found = true;
    EXPECT_TRUE(found);
}

// Nowhere is never registered, so the load cannot happen and the panel must outlive the attempt.
TEST_F(LoadingScreen, AnUnknownTargetKeepsTheScreen) {
    Loading& l = make(false, "Nowhere");
    l.gameObject().setActive(true);
    run(1.0f);
    EXPECT_TRUE(loading);
}

class Maps : public FlowTest {
protected:
    Maps() {
        for (const char* name : {"A", "B"})
            engine->scenes().registerScene(name,
                                           [name](Scene& s) { s.createObject(std::string("Root") + name); });
        engine->scenes().registerScene(
            "Host", [](Scene& s) { s.createObject("SceneHandler").addComponent<SceneHandler>(); });
        // Loading Host creates the handler that Instance then points to. The map list is filled in
        // afterwards, and LoadMap takes an index into it: 0 is A, 1 is B.
        engine->scenes().loadScene("Host");
        handler = SceneHandler::Instance;
        handler->mapsName = {"A", "B"};
    }
    SceneHandler* handler = nullptr;
};

TEST_F(Maps, LoadingAMapAddsItAndRunsTheCallbacksOnceWhenDone) {
    int calls = 0;
    handler->OnLoadLevel.push_back([&] { ++calls; });
    handler->LoadMap(0);
    // The map arrives in a later frame, so callbacks must not run inside LoadMap. They are dropped
    // after running, which makes each registration good for one load.
    EXPECT_EQ(calls, 0);
    run(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(handler->OnLoadLevel.empty());
    ASSERT_NE(engine->scenes().getSceneByName("A"), nullptr);
    EXPECT_EQ(engine->scenes().activeScene()->name(), "A");
    EXPECT_NE(engine->scenes().getSceneByName("Host"), nullptr);  // added on top
}

TEST_F(Maps, TheSameMapAgainRunsCallbacksAtOnceAndUnloadsNothing) {
    handler->LoadMap(0);
    run(0.2f);
    int calls = 0;
    handler->OnLoadLevel.push_back([&] { ++calls; });
    handler->LoadMap(0);
    // No frame has passed since LoadMap, so the callback ran inside the call. The run below would
    // expose a delayed unload, and the list must not hold A twice.
    EXPECT_EQ(calls, 1);
    run(0.2f);
    EXPECT_NE(engine->scenes().getSceneByName("A"), nullptr);
    EXPECT_EQ(handler->LoadedScenes, std::vector<std::string>{"A"});
}

TEST_F(Maps, AnotherMapReplacesThePrevious) {
    handler->LoadMap(0);
    run(0.2f);
    handler->LoadMap(1);
    run(0.2f);
    EXPECT_EQ(engine->scenes().getSceneByName("A"), nullptr);
    EXPECT_NE(engine->scenes().getSceneByName("B"), nullptr);
    EXPECT_EQ(handler->LoadedScenes, std::vector<std::string>{"B"});
    EXPECT_EQ(handler->prevMap, "B");
}

TEST_F(Maps, TheHandlerSurvivesSingleLoadsAndForgetsMapsTheyTookAway) {
    handler->LoadMap(0);
    run(0.2f);
    // A single load takes map A and Host away, but the handler lives on. Had it kept A in
    // LoadedScenes, the next LoadMap(0) would take the already-loaded path and run the callbacks
    // with no map present.
    engine->scenes().loadScene("B");
    EXPECT_EQ(SceneHandler::Instance, handler);
    EXPECT_TRUE(handler->LoadedScenes.empty());
    int calls = 0;
    handler->OnLoadLevel.push_back([&] { ++calls; });
    handler->LoadMap(0);  // loads again instead of believing it is there
    run(0.2f);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(engine->scenes().getSceneByName("A"), nullptr);
}

// Only indices 0 and 1 exist; 5 must load nothing and record nothing.
TEST_F(Maps, AMapNumberOutsideTheListIsRefused) {
    handler->LoadMap(5);
    run(0.1f);
    EXPECT_TRUE(handler->LoadedScenes.empty());
}

TEST(StartUpQuality, ByMemory) {
    const struct {
        // The pairs 3999/4000 and 5999/6000 sit on either side of each threshold, with the lower
        // value excluded. A smaller quality number means a higher quality.
        int mb, quality;
    } cases[] = {{3500, 2}, {3999, 2}, {4000, 1}, {5999, 1}, {6000, 0}, {12000, 0}};
    for (auto c : cases) EXPECT_EQ(StartUp::QualityForMemory(c.mb), c.quality) << c.mb << " MB";
    // The real amount depends on the machine running the test, so only its sign can be checked.
    EXPECT_GT(StartUp::SystemMemoryMB(), 0);
}

class StartUpHook : public Maps {
protected:
    // The memory source and the quality callback are replaced before the first tick, so the
    // component never acts on the real machine's memory. The choice is made when map 0 finishes
    // loading.
    void startWith(int memoryMb) {
        GameObject& o = engine->createObject("StartUp");
        o.addComponent<StartUp>().systemMemorySize = [memoryMb] { return memoryMb; };
        profile->applyQualityLevel = [this](int q) { applied = q; };
        engine->tick(1.0f / 60.0f);
        handler->LoadMap(0);
        run(0.2f);
    }
    // Starts at a value that is no quality level, so a callback that never ran is noticed.
    int applied = -1;
};

TEST_F(StartUpHook, AFreshProfileTakesQualityFromMemoryOnceTheFirstMapLoads) {
    startWith(3500);
    EXPECT_EQ(profile->Quality(), 2);
    EXPECT_EQ(applied, 2);
}

TEST_F(StartUpHook, ABigPhoneGetsHigh) {
    startWith(6000);
    EXPECT_EQ(profile->Quality(), 0);
}

// By memory alone 3500 MB would give 2, but a profile at level 3 keeps its 1. The callback is
// installed after setQuality, so applied == 1 shows that the kept quality is still applied during
// start-up.
TEST_F(StartUpHook, AProfileThatWonALevelKeepsItsQuality) {
    profile->setLevel(3);
    profile->setQuality(1);
    startWith(3500);
    EXPECT_EQ(profile->Quality(), 1);
    EXPECT_EQ(applied, 1);
}

}  // namespace
}  // namespace mr::flowtest
