/*
 * Loads, replaces, stacks and unloads small scenes built by registered functions, and checks which
 * objects exist afterwards. Asynchronous operations move forward only as the engine ticks, so
 * those tests tick and then read the operation, while plain loads can be checked at once. A scene
 * has to be registered on an engine before that engine can load it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

using namespace mr;

namespace {
// The counts are static so that they outlive the components, which die with their scenes. They
// carry over from test to test, so a test that reads them must zero them first.
struct Counter : Component {
    static inline int awakes = 0;
    static inline int destroys = 0;
    void awake() override { ++awakes; }
    void onDestroy() override { ++destroys; }
};

void registerScenes(Engine& e) {
    e.scenes().registerScene("Menu", [](Scene& s) { s.createObject("MenuRoot").addComponent<Counter>(); });
    e.scenes().registerScene("Race", [](Scene& s) {
        GameObject& r = s.createObject("RaceRoot");
        r.createChild("Track");
        r.addComponent<Counter>();
    });
    e.scenes().registerScene("Map_Snow", [](Scene& s) { s.createObject("Snow"); });
}
}  // namespace

TEST(Scenes, AsyncLoadProgressesOverFramesThenCompletes) {
    Engine engine;
    registerScenes(engine);
    auto op = engine.scenes().loadSceneAsync("Menu");
    std::vector<float> progress;
    bool completed = false;
    op->completed = [&](AsyncOperation&) { completed = true; };
    // The cap of ten frames makes a load that never completes fail at the assertion below instead
    // of hanging.
    for (int i = 0; i < 10 && !op->isDone; ++i) {
        engine.tick(1 / 60.0f);
        progress.push_back(op->progress);
    }
    ASSERT_TRUE(op->isDone);
    EXPECT_TRUE(completed);
    EXPECT_GE(progress.size(), 3u);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Menu");
    EXPECT_NE(engine.find("MenuRoot"), nullptr);
}

TEST(Scenes, HeldActivationStopsAtNinetyPercent) {
    Engine engine;
    registerScenes(engine);
    auto op = engine.scenes().loadSceneAsync("Menu");
    op->allowSceneActivation = false;
    // Half a second is far more frames than a free load needs, so the 0.9 is a real hold; one tick
    // after permission is enough to finish.
    engine.advance(0.5f);
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    engine.tick(1 / 60.0f);
    EXPECT_TRUE(op->isDone);
}

TEST(Scenes, SingleLoadReplacesAndPersistentObjectsSurvive) {
    Engine engine;
    registerScenes(engine);
    Counter::awakes = Counter::destroys = 0;
    engine.scenes().loadScene("Menu");
    GameObject& keeper = engine.createObject("Profile");
    engine.scenes().dontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef = keeper.ref();
    engine.scenes().loadScene("Race");
    EXPECT_EQ(engine.find("MenuRoot"), nullptr);
    EXPECT_NE(engine.find("RaceRoot/Track"), nullptr);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(engine.find("Profile"), keeperRef.get());
    // Menu and Race each woke one counter, making two awakes; only Menu's has been destroyed, as
    // Race is still loaded.
    EXPECT_EQ(Counter::awakes, 2);
    EXPECT_EQ(Counter::destroys, 1);
}

TEST(Scenes, AdditiveLoadAndUnload) {
    Engine engine;
    registerScenes(engine);
    engine.scenes().loadScene("Race");
    engine.scenes().loadScene("Map_Snow", LoadSceneMode::Additive);
    EXPECT_EQ(engine.scenes().loadedScenes().size(), 2u);
    // An additive load leaves the earlier scene active.
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Race");
    EXPECT_NE(engine.find("Snow"), nullptr);
    auto op = engine.scenes().unloadSceneAsync("Map_Snow");
    engine.tick(1 / 60.0f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.find("Snow"), nullptr);
    EXPECT_EQ(engine.scenes().loadedScenes().size(), 1u);
}

TEST(Scenes, UnknownSceneFailsCleanly) {
    Engine engine;
    auto op = engine.scenes().loadSceneAsync("Nope");
    // An unknown name is finished and failed on return, without a tick, so code waiting on isDone
    // does not wait forever.
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_EQ(engine.scenes().loadScene("Nope"), nullptr);
}
