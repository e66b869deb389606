#pragma once
// The game in a window: SDL events become input, frames are paced to the target rate.

#include <string>

#include "app/AppOptions.h"

namespace mr {
class Engine;
int runWindowed(Engine& engine, const AppOptions& options, const std::string& firstScene);
}  // namespace mr
