#pragma once
// The race scene "Race": race controller, HUD screens with the controls the automation driver taps,
// the shape buttons, the player racer, three computer racers, and every level definition with its
// track (one lane per racer), built from level data.

#include "race/track/Lanes.h"
#include "race/track/LevelLoader.h"

namespace mr {

class Engine;
class Scene;
class AutomationDriver;

struct RaceSceneDef {
    float laneSpacing = kLaneSpacing;
    bool withAI = true;
};

// Builds the race into scene with the level set's modes and bonus levels as its level definitions.
void buildRaceScene(Scene& scene, const LevelSet& levels, const RaceSceneDef& def = {});

// Registers "Race" with the levels of assets/levels/ and the map scenes (see RaceContent.h).
void registerRaceScenes(Engine& engine);

// Adds {"cmd":"race"}: the race state as JSON.
void installRaceAutomation(Engine& engine, AutomationDriver& driver);

}  // namespace mr
