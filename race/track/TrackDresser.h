#pragma once
// Dresses a laid piece of track so it reads as what it is on a phone: steps, rock faces, water with
// current arrows and stopper floats, pale ice, rippled sand, a plank bridge, crates, paint buckets,
// a train, striped ramps, spinning cash and a finish arch; every lane gets its bank and edge lines.
// One function per terrain kind.

#include <map>
#include <memory>
#include <string>

#include "race/track/LevelFile.h"

namespace mr {

class Engine;
class GameObject;
class Mesh;
struct SegmentSpan;

class TrackDresser {
public:
    explicit TrackDresser(Engine& engine) : engine_(engine) {}

    // Dresses the piece under root: segment s laid over span, x the lane's middle, width its width.
    void dress(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float width);

private:
    using Dresser = void (TrackDresser::*)(GameObject& root, const LevelSegment& s, const SegmentSpan& span,
                                           float x, float w);
    struct KindDresser {
        SegmentKind kind;
        Dresser dress;
    };
    static const KindDresser kDressers[];

    void lane(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void stairs(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void rockFace(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void drop(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void water(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void ice(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void sand(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void bridge(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void crates(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void buckets(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void balls(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void train(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void ramp(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void cash(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);
    void finishArch(GameObject& root, const LevelSegment& s, const SegmentSpan& span, float x, float w);

    std::shared_ptr<const Mesh> cached(const std::string& key);
    void keep(const std::string& key, std::shared_ptr<const Mesh> mesh);

    Engine& engine_;
    // Lanes of one level are identical, so their dressing meshes are made once.
    std::map<std::string, std::shared_ptr<const Mesh>> meshes_;
};

}  // namespace mr
