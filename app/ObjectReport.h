#pragma once
// {"cmd":"inspect","path":P}: what a check needs to know about one object as the player sees it
// (docs/automation.md): its transform, the UI element's text, colour, picture, fill, value, alpha
// and whether it takes taps, a camera's view and target, and the scene's fog and sky.

namespace mr {

class AutomationDriver;
class Engine;

void installInspectCommand(Engine& engine, AutomationDriver& driver);

}  // namespace mr
