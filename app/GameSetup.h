#pragma once
// Wires the game's rooms into an engine: services, persistent objects, scenes, automation commands.

#include <optional>
#include <string>

#include "app/AppOptions.h"

namespace mr {

class Engine;
class AutomationDriver;

// What setup can start before the window opens: the audio device and the save open on workers.
// setupGame starts it itself when nobody has.
void startGameSetup(Engine& engine, const AppOptions& options);
// Registers every scene and service; returns the name of the first scene to load.
std::string setupGame(Engine& engine, const AppOptions& options);
// setupGame for a run: shipped content that is broken (the catalogue) is logged with its file and
// line, and nothing is returned.
std::optional<std::string> setupGameOrReport(Engine& engine, const AppOptions& options);
// Commands the game adds to the automation driver.
void setupAutomation(Engine& engine, AutomationDriver& driver, const AppOptions& options);

}  // namespace mr
