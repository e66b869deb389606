#pragma once
// Three short levels and a bonus level, in the level file format, for tests that load the race
// scene: flat ground with stairs (Human, Car), water (Human, Car, Boat) and a cliff before a
// train (Human, AirPlane, Car); the bonus run is the hover board between cash rows.

#include <gtest/gtest.h>

#include <string>

#include "race/track/LevelLoader.h"

namespace mr::test {

// A level parsed from its file text; a broken fixture fails the test that asked for it.
inline LevelFile levelFromText(const std::string& text, const std::string& path) {
    std::string error;
    std::optional<LevelFile> level = parseLevelFile(text, path, error);
    EXPECT_TRUE(level.has_value()) << error;
    return level ? *level : LevelFile{};
}

inline LevelSet starterLevels() {
    LevelSet set;
    set.modes.push_back({.Name = "Race", .Levels = {}});
    set.modes[0].Levels = {
        levelFromText(R"({"Title": "First Steps", "Description": "Run, then drive across the flat.",
            "Shape1Index": "Human", "Shape2Index": "Car", "LevelXp": 50, "CashReward": 100,
            "track": [{"kind": "ground", "length": 12}, {"kind": "stairs", "length": 4, "rise": 4},
                      {"kind": "ground", "length": 20}, {"kind": "cash", "length": 2},
                      {"kind": "ground", "length": 10}, {"kind": "finish", "length": 6}]})",
                      "levels/first_steps.json"),
        levelFromText(R"({"Title": "Wet Feet", "Description": "Take to the water when the road ends.",
            "Shape1Index": "Human", "Shape2Index": "Car", "Shape3Index": "Boat", "LevelXp": 60,
            "CashReward": 120,
            "track": [{"kind": "ground", "length": 12}, {"kind": "water", "length": 24},
                      {"kind": "ground", "length": 12}, {"kind": "stairs", "length": 3, "rise": 3},
                      {"kind": "ground", "length": 10}, {"kind": "finish", "length": 6}]})",
                      "levels/wet_feet.json"),
        levelFromText(R"({"Title": "Up and Over", "Description": "Climb the cliff, fly the wall.",
            "Shape1Index": "Human", "Shape2Index": "AirPlane", "Shape3Index": "Car", "LevelXp": 70,
            "CashReward": 140,
            "track": [{"kind": "ground", "length": 10}, {"kind": "cliff", "length": 6, "height": 3},
                      {"kind": "ground", "length": 12}, {"kind": "wall", "length": 14, "height": 5},
                      {"kind": "ground", "length": 12}, {"kind": "finish", "length": 6}]})",
                      "levels/up_and_over.json"),
    };
    set.bonus = {
        levelFromText(R"({"Title": "Bonus Run", "Description": "Steer the board and grab the cash.",
            "Shape1Index": "HoverBoard", "LevelXp": 50, "CashReward": 200,
            "track": [{"kind": "ground", "length": 10}, {"kind": "cash", "length": 3},
                      {"kind": "ground", "length": 10}, {"kind": "cash", "length": 3},
                      {"kind": "ground", "length": 20}, {"kind": "finish", "length": 6}]})",
                      "levels/bonus_run.json"),
    };
    return set;
}

}  // namespace mr::test
