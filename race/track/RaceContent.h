#pragma once
// The race scene "Race" with its authored content: the two play modes of thirty levels and the
// bonus levels from assets/levels/, the racers dressed in their lane colours, and the environment
// map scenes. A level's track (one identical lane per racer) is built when its definition is first
// activated, so loading the scene stays fast.

#include <vector>

#include "platform/core/Component.h"
#include "race/track/Lanes.h"
#include "race/track/LevelFile.h"
#include "race/track/LevelLoader.h"
#include "race/track/TrackBuilder.h"

namespace mr {

class Engine;
class GameController;
class PlayerController;
class Scene;
class ShapeShiftButtons;

// On a level definition's object: the level's data, and its lanes once built.
class LevelTrack : public Component {
public:
    LevelFile level;
    int lanes = 4;
    float laneSpacing = kLaneSpacing;
    float laneWidth = 3.0f;
    bool bonus = false;
    // Lane 0's segments in world z (the player's lane); empty until built.
    LanePlan plan;

    bool built() const { return built_; }
    // Builds the lanes now (once).
    void build();
    void awake() override { build(); }

private:
    bool built_ = false;
};

// What the level definitions are hooked to in the race scene.
struct RaceLevelHooks {
    GameController& gc;
    ShapeShiftButtons& buttons;
    PlayerController& player;
    int lanes = 4;  // per normal level; a bonus level has the player's lane only
    float laneSpacing = kLaneSpacing;
};

// Dresses the racers in their lane colours and adds a definition object per level of the set:
// the modes' levels (in the catalogue's order) and the bonus levels, each with its LevelTrack.
void addLevelDefinitions(Scene& scene, const LevelSet& levels, const RaceLevelHooks& race);

// Registers "Race" (levels read from assets/levels/ on each load) and "Map_Default", "Map_Snow",
// "Map_Sand". Call before the flow registers its stand-in maps.
void registerRaceContent(Engine& engine);

// The level track of the race now loaded (the active level definition), or null.
LevelTrack* activeLevelTrack(Engine& engine);

}  // namespace mr
