#pragma once
// The main menu scene "MainMenu": the screen handler on the menu canvas with every screen, the top
// bar, the dialogs, the character preview and the weapon viewer. Register after the flow's scenes
// (registerFlowScenes) so this menu replaces the flow's stand-in.
//
//   registerFlowScenes(engine);
//   registerMenuScenes(engine);
//   installMenuAutomation(engine, driver);  // with an automation driver

namespace mr {

class Engine;
class AutomationDriver;

inline constexpr const char* kMenuScene = "MainMenu";
inline constexpr const char* kRaceSceneName = "Race";

void registerMenuScenes(Engine& engine);

// Adds "menu": the current and previous screen names of the live menu, whether its opening is
// done, and the fill of the energy and experience bars.
void installMenuAutomation(Engine& engine, AutomationDriver& driver);

}  // namespace mr
