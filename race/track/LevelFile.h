#pragma once
// A level definition as it is stored in assets/levels/: texts, rewards, the offered shapes and the
// track as an ordered list of segments. Parsing checks every field and names the file and the
// segment in its error ("LEVEL: levels/classic_07.json segment 4 (stairs): rise must be > 0").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "race/Shapes.h"

namespace mr {

enum class SegmentKind {
    Ground,
    Stairs,  // rises `rise` over `length`
    Cliff,   // a rock face `height` high with a flat top `length` long
    Drop,    // the ground goes down `height` by a steep slope (dropRun(height) long)
    Gap,     // a pit `length` long and `height` deep whose far side is a climbable face
    Water,   // `length` of water with pushers and an optional stopper
    Ice,
    Sand,
    Bridge,    // a narrow plank over a gap
    Obstacle,  // crates across the lane
    Bucket,    // a paint bucket that leaves its splash when smashed
    Balls,     // `count` rolling balls
    Wall,      // a train across the lane ("TrainBlocker"), `height` high
    Ramp,      // a ramp `height` high over `length`, then a gap before the ground goes on
    Cash,      // a row of `count` cash pickups, `offset` across the lane
    Finish,
};

// Metres along the lane that a drop of the given height takes.
inline float dropRun(float height) {
    return height * 3.0f;
}

// "ground", "stairs", ... ; nullopt for a name that is not a kind.
std::optional<SegmentKind> segmentKindFromName(std::string_view name);
std::string_view segmentKindName(SegmentKind kind);

struct WaterSpan {
    float from = 0.0f;  // metres from the start of the water
    float length = 0.0f;
};

struct LevelSegment {
    SegmentKind kind = SegmentKind::Ground;
    float length = 6.0f;
    float rise = 0.0f;    // stairs
    float height = 0.0f;  // cliff, drop, wall, ramp; gap: the depth of the pit
    float gap = 4.0f;     // ramp: the open stretch after the lip
    int count = 1;        // balls, cash
    float offset = 0.0f;  // cash: sideways from the lane's middle
    std::vector<WaterSpan> pushers{};
    float stopperAt = -1.0f;  // water: metres from its start; < 0 for none
};

struct LevelFile {
    std::string path;  // as given to the loader, for messages
    std::string Title;
    std::string Description;
    int LevelXp = 50;
    int CashReward = 100;
    int LevelTime = 60;
    Shapes Shape1Index = Shapes::Human;
    Shapes Shape2Index = Shapes::None;
    Shapes Shape3Index = Shapes::None;
    std::vector<LevelSegment> track;

    std::vector<Shapes> offered() const;
    bool offers(Shapes s) const;
    // Length of the track along the lane, in metres.
    float trackLength() const;
};

// Parses and checks one level file's text. On failure returns nullopt and sets error to one line
// that names the file (path) and, where it lies in one, the segment.
std::optional<LevelFile> parseLevelFile(const std::string& text, const std::string& path, std::string& error);

}  // namespace mr
