#pragma once
// The autopilot run modes of the command line: --autoplay races the current level once,
// --autoplay-all races every level of both modes and the bonus levels (see race/AutoplayRun).

#include <iosfwd>

#include "app/AppOptions.h"

namespace mr {

class Engine;

int runAutoplayAll(const AppOptions& options, std::ostream& out);
int runAutoplay(Engine& engine, const AppOptions& options, std::ostream& out);

}  // namespace mr
