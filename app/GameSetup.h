#pragma once
// Wires the game's rooms into an engine: services, persistent objects, scenes, automation commands.

#include <optional>
#include <string>

#include "app/AppOptions.h"

namespace mr {

class Engine;
class AutomationDriver;

// The save opens on a worker; a window starts it before it opens (a fresh save costs a few disk syncs).
void startSaveOpening(Engine& engine, const AppOptions& options);
// Registers every scene and service, starting the audio device and (unless started) the save opening
// on workers; returns the name of the first scene to load.
std::string setupGame(Engine& engine, const AppOptions& options);
// setupGame for a run: shipped content that is broken (the catalogue) is logged with its file and
// line, and nothing is returned.
std::optional<std::string> setupGameOrReport(Engine& engine, const AppOptions& options);
// Commands the game adds to the automation driver.
void setupAutomation(Engine& engine, AutomationDriver& driver, const AppOptions& options);

}  // namespace mr
