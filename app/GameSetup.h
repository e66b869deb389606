#pragma once
// Wires the game's rooms into an engine: services, persistent objects, scenes, automation commands.

#include "app/AppOptions.h"

namespace mr {

class Engine;
class AutomationDriver;

// Registers every scene and service; returns the name of the first scene to load.
std::string setupGame(Engine& engine, const AppOptions& options);
// Commands the game adds to the automation driver.
void setupAutomation(Engine& engine, AutomationDriver& driver, const AppOptions& options);

}  // namespace mr
