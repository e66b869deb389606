#pragma once
// The game in a window: SDL events become input (the mouse acts as a finger, Esc is back), frames
// are paced to the target rate with vsync where the driver offers it, and the renderer draws.
// --frames N [--screenshot FILE] runs N frames and saves the last; --automation reads the driver's
// JSON lines from stdin while the window shows the game, stepping on the fixed frame time (the
// real mouse and keys are ignored then, so scripts see the same game every run). The game is set
// up once the window is open; its save and audio device begin opening on workers before.

#include <string>

#include "app/AppOptions.h"

namespace mr {
class Engine;
int runWindowed(Engine& engine, const AppOptions& options);
}  // namespace mr
