#pragma once
// Level content as data: the shapes a level offers and the pieces its track is made of. The race
// scene builds every level of this list (each lane an identical copy of the track).

#include <string>
#include <vector>

#include "race/Shapes.h"

namespace mr {

class TrackPieces;

struct TrackSegment {
    // ground, ice, sand, stairs, cliff, water, bridge, obstacle, bucket, balls, wall, ramp, cash, finish
    std::string kind = "ground";
    float length = 6.0f;
    float height = 0.0f;         // stairs: unused (they rise as they run); cliff, wall, ramp: the rise
    std::vector<float> pushers;  // water: start, length pairs
    float stopperAt = -1.0f;     // water
    std::string topTag;          // cliff: what the runner tops out onto
};

struct LevelSpec {
    std::string Title;
    std::string Description;
    Shapes Shape1Index = Shapes::Human;
    Shapes Shape2Index = Shapes::None;
    Shapes Shape3Index = Shapes::None;
    int LevelXp = 50;
    int CashReward = 100;
    std::vector<TrackSegment> track;
};

// Lays one segment; false (with a log line) for an unknown kind, which is skipped.
bool laySegment(TrackPieces& pieces, const TrackSegment& segment);

// The built-in normal levels and bonus levels until the level files arrive.
std::vector<LevelSpec> defaultLevels();
std::vector<LevelSpec> defaultBonusLevels();
// A strip with every terrain kind in order, each offering the right shape for it.
LevelSpec everyTerrainLevel();

}  // namespace mr
