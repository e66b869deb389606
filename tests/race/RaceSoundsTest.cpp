// Every sound the race asks for by name has a clip: the names come from the shapes the race scene
// carries and from whatever the race asks the audio system for while it is built and run.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"
#include "race/GameController.h"
#include "race/HotBallonController.h"
#include "race/HoverBoardController.h"
#include "race/RaceScene.h"
#include "race/RaceServices.h"
#include "race/ShapeController.h"
#include "race/TankController.h"
#include "race/ZombieTruckController.h"

namespace mr::test {
namespace {

TEST(RaceSounds, EveryClipNameTheRaceAsksForHasAClip) {
    std::vector<std::string> missing;
    setLogSink([&](LogLevel, const std::string& line) {
        if (line.rfind("AUDIO: no clip named", 0) == 0) missing.push_back(line);
    });
    {
        Engine engine;
        RaceServices::of(engine).standalone.selectedLevel = 2;
        registerRaceScenes(engine);
        engine.scenes().loadScene("Race");
        GameController* gc = GameController::instanceOrNull(engine);
        ASSERT_NE(gc, nullptr);
        gc->OnTapToPlay();
        engine.advance(8.0f);

        std::set<std::string> names;
        for (auto* s : engine.findObjectsOfType<ShapeController>(true))
            names.insert({s->hitCashSound, s->hitballSound});
        for (auto* s : engine.findObjectsOfType<ZombieTruckController>(true)) names.insert(s->hitballSound);
        for (auto* s : engine.findObjectsOfType<TankController>(true))
            names.insert({s->bucketSound, s->tntSound});
        for (auto* s : engine.findObjectsOfType<HoverBoardController>(true)) names.insert(s->hitCashSound);
        for (auto* s : engine.findObjectsOfType<HotBallonController>(true)) names.insert(s->hitCashSound);
        ASSERT_FALSE(names.empty());
        for (const std::string& name : names) EXPECT_NE(Audio::of(engine).clip(name), nullptr) << name;
    }
    setLogSink(nullptr);
    EXPECT_TRUE(missing.empty()) << (missing.empty() ? std::string() : missing.front());
}

}  // namespace
}  // namespace mr::test
