/*
 * Turns a set of parsed levels into race scene objects and builds their lanes on demand. Each
 * level becomes an inactive object holding its texts, rewards and shapes in a LevelShapeShifting
 * and its track description in a LevelTrack. The lanes follow when the LevelTrack wakes and runs
 * build(). The game controller's mode and bonus lists are refilled with references to these
 * objects, and activeLevelTrack goes from the controller's current level back to its track.
 */
#include "race/track/RaceContent.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "race/AIController.h"
#include "race/CameraFollow.h"
#include "race/GameController.h"
#include "race/HoverBoardController.h"
#include "race/LevelShapeShifting.h"
#include "race/PlayerController.h"
#include "race/RaceScene.h"
#include "race/ShapeLooks.h"
#include "race/hud/ShapeShiftButtons.h"
#include "race/track/EnvironmentMaps.h"

namespace mr {

namespace {

constexpr float kLaneStartZ = -4.0f;     // the racers stand 4 m into their lane's first piece
// 9 m is 4.5 m to each side, so a board at its 3 m limit still has 1.5 m of lane beside it.
constexpr float kBonusLaneWidth = 9.0f;  // the board steers up to 3 m either side of the middle

// Copies out of file, so the set stays unchanged for later scene loads. The LevelTrack fields must
// be set before build() runs, since it reads them once.
LevelShapeShifting& addLevel(Engine& engine, GameObject& parent, const std::string& name,
                             const LevelFile& file, Ref<ShapeShiftButtons> buttons, int lanes,
                             float laneSpacing, bool bonus) {
    GameObject& root = engine.createObject(name, &parent);
    auto& level = root.addComponent<LevelShapeShifting>();
    level.shapeShiftButtons = buttons;
    level.Shape1Index = file.Shape1Index;
    level.Shape2Index = file.Shape2Index;
    level.Shape3Index = file.Shape3Index;
    level.Title = file.Title;
    level.Description = file.Description;
    level.LevelXp = file.LevelXp;
    level.CashReward = file.CashReward;
    level.LevelTime = file.LevelTime;
    GameObject& start = engine.createObject("playerPosition", &root);
    level.playerPosition = start.ref();
    auto& track = root.addComponent<LevelTrack>();
    track.level = file;
    track.lanes = lanes;
    track.laneSpacing = laneSpacing;
    track.bonus = bonus;
    track.laneWidth = bonus ? kBonusLaneWidth : 3.0f;
    root.setActive(false);
    return level;
}

}  // namespace

// The flag goes up before any lane is made, so a second call returns at once instead of adding
// duplicate lanes. Lane n starts at x = n * laneSpacing, which puts lane 0 at x = 0 whatever the
// spacing.
void LevelTrack::build() {
    if (built_) return;
    built_ = true;
    TrackBuilder builder(engine());
    for (int lane = 0; lane < lanes; ++lane) {
        GameObject& laneRoot = engine().createObject("Lane" + std::to_string(lane), &gameObject());
        LanePlan p =
            builder.buildLane(laneRoot, level.track, {lane * laneSpacing, 0.0f, kLaneStartZ}, laneWidth);
        if (lane == 0) plan = std::move(p);
    }
}

void addLevelDefinitions(Scene& scene, const LevelSet& levels, const RaceLevelHooks& race) {
    Engine& engine = scene.engine();
    applyShapeLooks(race.player.gameObject(), kPlayerColor);
    // This order has to match kAiColors, as both are read with the same index; a missing racer is
    // skipped.
    AIController* ais[] = {race.buttons._AiBlueController.get(), race.buttons._AiGreenController.get(),
                           race.buttons._AiRedController.get()};
    for (int i = 0; i < 3; ++i)
        if (ais[i]) applyShapeLooks(ais[i]->gameObject(), kAiColors[i]);

    GameObject& levelsRoot = scene.createObject("LevelDefinitions");
    Ref<ShapeShiftButtons> buttonsRef = race.buttons.ref<ShapeShiftButtons>();
    race.gc.modes.clear();
    for (const LevelSet::Mode& m : levels.modes) {
        GameObject& modeRoot = engine.createObject(m.Name, &levelsRoot);
        GameController::Mode mode{.Name = m.Name, ._Object = modeRoot.ref(), .Levels = {}};
        for (size_t i = 0; i < m.Levels.size(); ++i) {
            // Object names count from 1 and the list from 0, so "Level1" is Levels[0].
            auto& level = addLevel(engine, modeRoot, "Level" + std::to_string(i + 1), m.Levels[i], buttonsRef,
                                   race.lanes, race.laneSpacing, false);
            mode.Levels.push_back(level.ref<LevelShapeShifting>());
        }
        race.gc.modes.push_back(std::move(mode));
    }

    // Null when the buttons' object has no parent; the bonus levels then get no hint object.
    GameObject* hud = race.buttons.gameObject().parent();
    GameObject& bonusRoot = engine.createObject("Bonus", &levelsRoot);
    race.gc.BonusLevel.clear();
    for (size_t i = 0; i < levels.bonus.size(); ++i) {
        auto& level = addLevel(engine, bonusRoot, "BonusLevel" + std::to_string(i + 1), levels.bonus[i],
                               buttonsRef, 1, race.laneSpacing, true);
        auto& swipe = level.gameObject().addComponent<hoverBoardSwipeController>();
        swipe.HoverBoard = race.player.hoverBoard;
        swipe.mainCamera = race.player.cam;
        swipe.cameraOffset = {0.0f, 6.0f, -8.0f};
        swipe.cameraRotation = {28.0f, 0.0f, 0.0f};
        if (hud) {
            GameObject& hint = engine.createObject("canvasHint", hud);
            hint.setActive(false);
            swipe.canvasHint = hint.ref();
        }
        race.gc.BonusLevel.push_back(level.ref<LevelShapeShifting>());
    }
}

void registerRaceContent(Engine& engine) {
    registerEnvironmentMaps(engine);
    // The files are read on the first load and kept for later ones.
    auto levels = std::make_shared<std::unique_ptr<LevelSet>>();
    // The captured shared_ptr lets copies of this callback share one set. A set that loaded with
    // errors is kept too, so a file changed afterwards is not picked up by loading the scene
    // again.
    engine.scenes().registerScene("Race", [levels](Scene& scene) {
        if (!*levels) *levels = std::make_unique<LevelSet>(loadLevelSet(scene.engine().resources()));
        buildRaceScene(scene, **levels);
    });
}

// Null without a controller or while it has no current level, so callers must check.
LevelTrack* activeLevelTrack(Engine& engine) {
    GameController* gc = GameController::instanceOrNull(engine);
    if (!gc || !gc->currentLevel) return nullptr;
    return gc->currentLevel->gameObject().getComponent<LevelTrack>();
}

}  // namespace mr
