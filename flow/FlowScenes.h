#pragma once
// The flow's scenes and automation. Register with registerFlowScenes(engine) after the profile is
// set up; the game starts with the scene kStartupScene.
//
//   "Startup"   persistent objects (scene handler, sound, fader), the splash loader behind the
//               consent panel; loads "MainMenu"
//   "Restart"   a loading screen that reloads the race scene
//   "TestScene" jumps to "MainMenu"
//   "MainMenu", "Meta": simple stand-ins, registered only when no other room has registered a
//               scene of that name
//   "Map_Default", "Map_Snow", "Map_Sand": the race's environment maps
// It also builds the results screen into the race's End screen whenever the race scene loads
// without one.

#include "platform/core/Component.h"

namespace mr {

class Engine;
class AutomationDriver;

inline constexpr const char* kStartupScene = "Startup";
inline constexpr const char* kRaceScene = "Race";

// On its first frame it loads "MainMenu" as the single scene.
class TestScene : public Component {
public:
    void start() override;
};

void registerFlowScenes(Engine& engine);
// The hooks the front end reaches the loading screen and the map scenes through (registerFlowScenes
// installs them too).
void installSceneRoad(Engine& engine);

// Adds "flow": the active scene, the loading bar, the results screen's state and the consent answer;
// and "needle": puts the results needle at x and returns the multiplier there.
void installFlowAutomation(Engine& engine, AutomationDriver& driver);

}  // namespace mr
