#pragma once
// The automation driver's view of sound: {"cmd":"sounds"} answers "device" (whether a device is
// open) and "sounds", one entry per sound under way: "path" of the source's object, "clip",
// "oneShot", "loop", "time" (seconds into the clip), "paused", "mute" and "volume".

namespace mr {
class AutomationDriver;
class Engine;

void installAudioAutomation(Engine& engine, AutomationDriver& driver);

}  // namespace mr
