#pragma once
// The race scene "Race": race controller, HUD screens with the controls the automation driver taps,
// the shape buttons, the player racer, three computer racers, and every level definition with its
// track (one lane per racer), built from level data.

#include <string>
#include <vector>

#include "race/track/Lanes.h"
#include "race/track/RaceLevels.h"

namespace mr {

class Engine;
class Scene;
class AutomationDriver;

struct RaceSceneDef {
    std::vector<LevelSpec> levels = defaultLevels();
    std::vector<LevelSpec> bonusLevels = defaultBonusLevels();
    float laneSpacing = kLaneSpacing;
    bool withAI = true;
};

// Builds the race into scene.
void buildRaceScene(Scene& scene, const RaceSceneDef& def = {});

// Registers "Race" with the levels of assets/levels/ and the map scenes (see RaceContent.h).
void registerRaceScenes(Engine& engine);

// Adds {"cmd":"race"}: the race state as JSON.
void installRaceAutomation(Engine& engine, AutomationDriver& driver);

}  // namespace mr
