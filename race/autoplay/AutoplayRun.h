#pragma once
// Races levels with the autopilot headless: one level in an engine of its own, the current level
// of a running game, or every level of both modes and every bonus level with one line (or one
// JSON object) per level and a summary. The command line's --autoplay and --autoplay-all use it.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mr {

class Engine;

struct AutoplaySettings {
    bool json = false;
    std::string policy = "expert";  // or "never"
    uint64_t seed = 1;
};

struct AutoplayResult {
    std::string mode;
    int level = 0;  // 1-based within its mode (or among the bonus levels)
    bool bonus = false;
    bool finished = false;
    int place = 0;      // the player's place; 0 when it did not finish
    float time = 0.0f;  // seconds from the start signal to the finish (or until the run stopped)
    std::vector<std::optional<float>> aiTimes;  // per computer racer; empty on bonus levels
    int switches = 0;
    int cash = 0;       // gold picked up on the way
    std::string error;  // the level could not be raced (its message)
    int frames = 0;     // 1/60 s frames stepped from the first tap to the end, waits included
};

// One level of an all-levels run, in the order the run plays them.
struct AutoplayJob {
    std::string mode;
    int modeIndex = 0, level = 0;
    bool bonus = false;
};

// Every level of every mode, then every bonus level; the level files' errors go to errors.
std::vector<AutoplayJob> autoplayJobs(std::vector<std::string>& errors);

// Races one level in a fresh engine: mode index and level index as stored (0-based), or a bonus
// level index when bonus is set.
AutoplayResult autoplayLevel(const AutoplaySettings& settings, int mode, int level, bool bonus);

// Every level of both modes and the bonus levels; returns the exit code: 0 when every level was
// raced, finished or not (a policy that does not finish a level is a result), 1 when a level file
// failed to load or a level could not be raced (said on standard error). The environment variable
// MR_AUTOPLAY_ONLY ("Classic 7", "Bonus 2") narrows the run to one level while tuning it.
int runAutoplayAll(const AutoplaySettings& settings, std::ostream& out);

// The current level (the profile's stored mode and level) once in engine; 0 when it was raced.
int runAutoplay(Engine& engine, const AutoplaySettings& settings, std::ostream& out);

}  // namespace mr
