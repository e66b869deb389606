#pragma once
// Start-up of the profile room: the preference store, the platform services and the persistent
// profile object, plus the automation commands that read the save and the event log.

#include <string>

namespace mr {

class Engine;
class AutomationDriver;
class Controller;

// Opens the store in dataDir (registering it if needed), registers the platform services (settings
// from assets/settings.json patched by dataDir/settings.json), creates the persistent profile,
// which starts the remote services on its own, and gives it the catalogue "GameFile". A damaged
// catalogue logs its fault and throws GameFileError: the game cannot start without it.
// Safe to call once per engine; returns the profile.
Controller& setupProfile(Engine& engine, const std::string& dataDir);

// Adds "pref", "setpref", "events" and "reachability" to the driver.
void installProfileAutomation(Engine& engine, AutomationDriver& driver);

}  // namespace mr
