/*
 * Loads the dressed race on the test's engine and drives it by object name. load has to come
 * first, as it creates the objects that find and tap look up and sets gc. Each tap moves the race
 * on by two frames.
 */
#include "hud_fixture.h"

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiAutomation.h"
#include "profile/GlobalConstant.h"
#include "race/RaceServices.h"

namespace mr::test {

void HudRace::SetUp() {
    GlobalConstant::reset();
    setLogLevel(LogLevel::Warning);
}

void HudRace::TearDown() {
    // The engine goes first, so the global constants are reset only when no race is left to use
    // them.
    engine.reset();
    GlobalConstant::reset();
}

GameController& HudRace::load(int level, LevelSet levels) {
    RaceServices::of(*engine).standalone.selectedLevel = level;
    engine->scenes().registerScene(
        "HudRace", [levels = std::move(levels)](Scene& scene) { buildRaceScene(scene, levels); });
    engine->scenes().loadScene("HudRace");
    engine->tick(1.0f / 60.0f);
    gc = GameController::instanceOrNull(*engine);
    return *gc;
}

GameObject& HudRace::find(const std::string& name) {
    GameObject* o = nullptr;
    engine->forEachObject([&](GameObject& g) {
        if (g.name() == name) o = &g;
        return o == nullptr;
    });
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
}

void HudRace::tap(const std::string& name) {
    std::string error;
    std::optional<glm::vec2> at = ui::locateTap(*engine, find(name), error);
    // A failed assertion leaves only this helper, so the calling test carries on without the
    // press.
    ASSERT_TRUE(at.has_value()) << name << ": " << error;
    engine->input().pointerDown(0, *at);
    engine->tick(1.0f / 60.0f);
    engine->input().pointerUp(0, *at);
    engine->tick(1.0f / 60.0f);
}

}  // namespace mr::test
