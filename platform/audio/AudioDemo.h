#pragma once
// The sound playground (--demo audio): plays every synthesised clip in turn, each announced with a
// log line, loops for a few seconds, then starts over. For listening to the synthesiser.

namespace mr {
class Engine;

inline constexpr const char* kAudioDemoScene = "AudioDemo";

// Registers the scene kAudioDemoScene.
void registerAudioDemo(Engine& engine);

}  // namespace mr
