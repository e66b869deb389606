#pragma once
// Lays one lane of a level's track from its segment list, front to back along +Z, with the terrain
// pieces' tags and colliders, and has each piece dressed (TrackDresser) so it reads as what it is.

#include <glm/glm.hpp>
#include <vector>

#include "race/track/LevelFile.h"
#include "race/track/TrackDresser.h"

namespace mr {

class Engine;
class GameObject;

// Where one segment of the track lies along the lane (world z) and the ground height at its ends.
struct SegmentSpan {
    SegmentKind kind = SegmentKind::Ground;
    int index = 0;  // position in the level's track list
    float startZ = 0.0f, endZ = 0.0f;
    float startY = 0.0f, endY = 0.0f;
};

struct LanePlan {
    std::vector<SegmentSpan> spans;
    float finishZ = 0.0f;  // the finish line
    // The span holding z (the last one past the end, the first before the start).
    const SegmentSpan* at(float z) const;
};

class TrackBuilder {
public:
    explicit TrackBuilder(Engine& engine) : engine_(engine), dresser_(engine) {}

    // Builds the track into laneRoot, the first piece starting at start. width is the lane's.
    LanePlan buildLane(GameObject& laneRoot, const std::vector<LevelSegment>& track, glm::vec3 start,
                       float width = 3.0f);

private:
    Engine& engine_;
    TrackDresser dresser_;
};

}  // namespace mr
