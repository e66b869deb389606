#pragma once
// The scene "Meta": the island town of three islands, registered with the engine's scenes.

namespace mr {

class AutomationDriver;
class Engine;
class Scene;

inline constexpr const char* kTownScene = "Meta";

void registerTownScenes(Engine& engine);
void buildTown(Scene& scene);
// {"cmd":"town"} and {"cmd":"joystick"} (docs/automation.md).
void installTownAutomation(Engine& engine, AutomationDriver& driver);

}  // namespace mr
