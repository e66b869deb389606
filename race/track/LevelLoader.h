#pragma once
// Reads the race's level files: the index "levels/index" names the play modes (matching the
// catalogue's modes by position) with their ordered level files, and the bonus levels.

#include <string>
#include <vector>

#include "race/track/LevelFile.h"

namespace mr {

class Resources;

struct LevelSet {
    struct Mode {
        std::string Name;
        std::vector<LevelFile> Levels;
    };
    std::vector<Mode> modes;
    std::vector<LevelFile> bonus;
    std::vector<std::string> errors;  // one line per file that could not be used (also logged)
    bool ok() const { return errors.empty(); }
};

// Loads the index and every level it names. A broken file is left out with its message in
// errors; the rest still load.
LevelSet loadLevelSet(const Resources& resources, const std::string& index = "levels/index");

}  // namespace mr
