#pragma once
// Lays one lane of a level's track from its segment list, front to back along +Z, with the terrain
// pieces' tags and colliders, and dresses each piece so it reads as what it is on a phone: steps,
// rock faces, water with current arrows and stopper floats, pale ice, rippled sand, a plank bridge,
// crates, paint buckets, a train, striped ramps, spinning cash and a finish arch.

#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "race/track/LevelFile.h"

namespace mr {

class Engine;
class GameObject;
class Mesh;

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
    explicit TrackBuilder(Engine& engine) : engine_(engine) {}

    // Builds the track into laneRoot, the first piece starting at start. width is the lane's.
    LanePlan buildLane(GameObject& laneRoot, const std::vector<LevelSegment>& track, glm::vec3 start,
                       float width = 3.0f);

private:
    void dress(GameObject& pieceRoot, const LevelSegment& s, const SegmentSpan& span, float x, float width);
    void dressLane(GameObject& pieceRoot, const LevelSegment& s, const SegmentSpan& span, float x,
                   float width);
    std::shared_ptr<const Mesh> cached(const std::string& key);
    void keep(const std::string& key, std::shared_ptr<const Mesh> mesh);
    Engine& engine_;
    // Lanes of one level are identical, so their dressing meshes are made once.
    std::map<std::string, std::shared_ptr<const Mesh>> meshes_;
};

}  // namespace mr
