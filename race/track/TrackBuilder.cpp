/*
 * Turns a list of level segments into placed track objects for one lane and records where each
 * segment lies. buildLane moves a cursor forward along z: each segment is laid from it, advances
 * it to where the next must begin, and yields a root object. That root then goes to the dresser
 * with its span, so the span's end has to be filled in before dressing. The returned plan keeps
 * the spans in track order, which at() relies on when it looks up a z. The cursor's x stays that
 * of the start, so a lane is straight.
 */
#include "race/track/TrackBuilder.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "race/RaceLayers.h"
#include "race/Shapes.h"
#include "race/track/TrackPalette.h"
#include "race/track/TrackPieces.h"

namespace mr {

// Takes the first span that ends beyond z, so a z exactly on a joint belongs to the later piece:
// with ends at 10 and 25, z = 10 gives the second span. The pointer refers into spans, so it must
// not be kept once that vector changes or the plan is gone. Callers get null for an empty plan.
const SegmentSpan* LanePlan::at(float z) const {
    if (spans.empty()) return nullptr;
    for (const SegmentSpan& s : spans)
        if (z < s.endZ) return &s;
    return &spans.back();
}

LanePlan TrackBuilder::buildLane(GameObject& laneRoot, const std::vector<LevelSegment>& track,
                                 glm::vec3 start, float width) {
    LanePlan plan;
    glm::vec3 cursor = start;
    for (size_t i = 0; i < track.size(); ++i) {
        const LevelSegment& s = track[i];
        SegmentSpan span{.kind = s.kind,
                         .index = static_cast<int>(i),
                         .startZ = cursor.z,
                         .endZ = cursor.z,
                         .startY = cursor.y,
                         .endY = cursor.y};
        GameObject* root = nullptr;
        if (s.kind == SegmentKind::Drop) {
            // A steep slope down to the lower ground: a sheer face would tip vehicles onto their
            // noses, and the computer racers cannot right a stuck snow bus.
            const float run = dropRun(s.height);
            const float angle = std::atan2(s.height, run);
            const float thickness = 0.5f;
            TrackPieces pieces(engine_, laneRoot, cursor, width);
            GameObject& slope = engine_.createObject("Drop", &laneRoot);
            slope.transform().setPosition(cursor);
            // The slope's upward direction once turned by angle about x. Stepping back half the
            // thickness along it puts the box's top face, not its middle, on the line between the
            // upper and lower ground. A height of 3 over a run of 4 would give a box 5 long.
            const glm::vec3 normal{0.0f, std::cos(angle), std::sin(angle)};
            const glm::vec3 topMid{cursor.x, cursor.y - s.height / 2, cursor.z + run / 2};
            GameObject& face = pieces.box(slope, "Slope", topMid - normal * (thickness / 2),
                                          {width, thickness, std::sqrt(run * run + s.height * s.height)},
                                          tags::Untagged, false, {0.5f, 0.72f, 0.36f, 1.0f});
            face.transform().setRotation(glm::angleAxis(angle, glm::vec3(1, 0, 0)));
            root = &slope;
            cursor.y -= s.height;
            cursor.z += run;
        } else if (s.kind == SegmentKind::Gap) {
            // The pit floor, then the far face, climbable from the floor, up to the lower landing.
            const float landingDrop = 0.4f * s.length;
            TrackPieces pit(engine_, laneRoot, {cursor.x, cursor.y - s.height, cursor.z}, width);
            root = pit.ground(s.length).root;
            root->setName("Gap");
            // The near side closed from the floor up to the ground above: without it the floor's back
            // edge lies open under that ground, and a racer rolling or pushed backwards off it
            // (a car on its roof, a shape swapped in) fell out of the world.
            pit.box(*root, "NearFace", {cursor.x, cursor.y - 1.0f - s.height / 2, cursor.z - 0.5f},
                    {width, s.height, 1.0f}, tags::Untagged, false, {0.45f, 0.4f, 0.35f, 1.0f});
            // The far face climbs back only part of the way: with length 5 and height 4,
            // landingDrop is 2, so the cliff is 2 high and the landing lies 2 below the old
            // ground. TrackDresser::rockFace repeats both the 0.4 and this 2.0, so they have to
            // change together.
            pit.cliff(s.height - landingDrop, 2.0f).root->setParent(root);
            cursor = {cursor.x, pit.y(), pit.z()};
        } else {
            // Tracks its own position as pieces are laid, while cursor stays at the segment's
            // start until the switch is done. The Cash and Finish cases count on that.
            TrackPieces pieces(engine_, laneRoot, cursor, width);
            switch (s.kind) {
                case SegmentKind::Ground:
                    root = pieces.ground(s.length).root;
                    break;
                case SegmentKind::Ice:
                    root = pieces.ice(s.length).root;
                    break;
                case SegmentKind::Sand:
                    root = pieces.sand(s.length).root;
                    break;
                case SegmentKind::Stairs: {
                    // A landing, then a 45-degree flight of the whole rise.
                    if (s.length > s.rise) root = pieces.ground(s.length - s.rise).root;
                    // The flight takes as much z as it rises, so length 5 with rise 2 leaves a
                    // landing of 3. With no room for a landing the flight itself becomes the root;
                    // TrackDresser::stairs handles both layouts.
                    GameObject* flight = pieces.stairs(s.rise).root;
                    if (root)
                        flight->setParent(root);
                    else
                        root = flight;
                    break;
                }
                case SegmentKind::Cliff:
                    root = pieces.cliff(s.height, s.length).root;
                    break;
                case SegmentKind::Water: {
                    WaterDef w{.length = s.length, .pushers = {}, .stopperAt = s.stopperAt};
                    for (const WaterSpan& p : s.pushers) w.pushers.push_back({p.from, p.length});
                    root = pieces.water(w).root;
                    break;
                }
                case SegmentKind::Bridge:
                    root = pieces.bridge(s.length).root;
                    break;
                case SegmentKind::Obstacle:
                    root = pieces.obstacle(s.length).root;
                    break;
                case SegmentKind::Bucket:
                    root = pieces.bucket(s.length).root;
                    break;
                case SegmentKind::Balls:
                    root = pieces.balls(s.count, s.length).root;
                    break;
                case SegmentKind::Wall:
                    root = pieces.wall(s.height, s.length).root;
                    break;
                case SegmentKind::Ramp:
                    root = pieces.ramp(s.length, s.height, s.gap).root;
                    break;
                case SegmentKind::Cash: {
                    root = pieces.ground(s.length).root;
                    for (int c = 0; c < s.count; ++c) {
                        // Centres each pickup in an equal share of the length: 5 over 10 m sit at
                        // 1, 3, 5, 7 and 9. A count of zero skips the loop, so nothing is divided
                        // by it.
                        float z = cursor.z + s.length * (c + 0.5f) / s.count;
                        pieces.box(*root, "Cash", {cursor.x + s.offset, cursor.y + 0.55f, z},
                                   {0.9f, 0.9f, 0.25f}, tags::Cash, true, trackcolor::kGold);
                    }
                    break;
                }
                case SegmentKind::Finish: {
                    root = pieces.finish(s.length).root;
                    // TrackDresser::finishArch puts its arch at this same 1 m past the segment's
                    // start. Without a Finish segment the value stays 0.
                    plan.finishZ = cursor.z + 1.0f;
                    break;
                }
                case SegmentKind::Drop:
                case SegmentKind::Gap:
                    break;
            }
            cursor = {cursor.x, pieces.y(), pieces.z()};
        }
        span.endZ = cursor.z;
        span.endY = cursor.y;
        // Each kind must have set root by here, so a new SegmentKind needs a case that does. Names
        // count from 1, while span.index counts from 0.
        root->setName(std::string(segmentKindName(s.kind)) + "_" + std::to_string(i + 1));
        dresser_.dress(*root, s, span, cursor.x, width);
        plan.spans.push_back(span);
    }
    return plan;
}

}  // namespace mr
