// A seeded race replays exactly however busy the machine is: the same seed gives the same state on
// every frame, from the start-up (the remote values arrive from a worker thread) to the finish.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "profile/GlobalConstant.h"
#include "profile/ProfileSetup.h"
#include "race/AIController.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/autoplay/Autopilot.h"
#include "race/track/RaceContent.h"
#include "tests/support/DataFolder.h"

namespace mr::test {
namespace {

struct Frame {
    bool newAi = false;  // a remote value: when it lands is part of the replay
    int carSpeed = 0;
    bool paused = true;
    std::vector<float> racers;  // x, y, z of each racer's active shape
    bool operator==(const Frame&) const = default;
};

// Keeps every core spinning while it lives.
class BusyMachine {
public:
    BusyMachine() {
        const unsigned n = std::max(2u, std::thread::hardware_concurrency()) * 2;
        for (unsigned i = 0; i < n; ++i)
            threads_.emplace_back([this] {
                volatile double x = 0.0;
                while (!stop_) x = x + 1.0;
            });
    }
    ~BusyMachine() {
        stop_ = true;
        for (auto& t : threads_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> threads_;
};

std::vector<Frame> raceSeven(int frames) {
    const test::DataFolder folder("mr-replay");
    GlobalConstant::reset();
    std::vector<Frame> out;
    {
        Engine engine(EngineConfig{.seed = 7});
        setupProfile(engine, folder.str());  // the shipped settings: remote values fetched on a worker
        registerRaceContent(engine);
        engine.scenes().loadScene("Race");
        GameController& gc = GameController::Instance(engine);
        engine.tick(1.0f / 60.0f);
        gc.OnTapToPlay();
        if (gc.superCharacterPanel && gc.superCharacterPanel->activeSelf())
            gc.OnClickSuperCharacterNoThanks();
        gc.gameObject().addComponent<Autopilot>();
        for (int i = 0; i < frames && !gc.IsGameEnd; ++i) {
            engine.tick(1.0f / 60.0f);
            Frame f{GlobalConstant::IsNewAI, GlobalConstant::speedCarPlayer, gc.isGamePaused, {}};
            auto add = [&](GameObject* shape) {
                const glm::vec3 p = shape ? shape->transform().position() : glm::vec3(0.0f);
                f.racers.insert(f.racers.end(), {p.x, p.y, p.z});
            };
            if (PlayerController* p = engine.findObjectOfType<PlayerController>())
                add(p->newShapeObject.get());
            for (AIController* ai : engine.findObjectsOfType<AIController>()) add(ai->newShapeObject.get());
            out.push_back(std::move(f));
        }
    }
    GlobalConstant::reset();
    return out;
}

TEST(SeededReplay, TheSameSeedGivesTheSameRaceOnAQuietAndOnABusyMachine) {
    constexpr int kFrames = 60 * 20;
    const std::vector<Frame> quiet = raceSeven(kFrames);
    std::vector<Frame> busy;
    {
        BusyMachine load;
        busy = raceSeven(kFrames);
    }
    ASSERT_EQ(quiet.size(), busy.size());
    for (size_t i = 0; i < quiet.size(); ++i)
        ASSERT_TRUE(quiet[i] == busy[i]) << "the runs part at frame " << i << " (remote IsNewAI "
                                         << quiet[i].newAi << " / " << busy[i].newAi << ")";
    EXPECT_FALSE(quiet.back().newAi) << "the remote values never arrived";
}

}  // namespace
}  // namespace mr::test
