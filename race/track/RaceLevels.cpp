/*
 * Lays tracks described as plain data and holds the built-in levels written in that form. A level
 * is a LevelSpec whose track lists segments by kind name, and laySegment maps one such segment to
 * one TrackPieces call. The level functions build fresh values on each call and share no state, so
 * a caller may change what it gets.
 */
#include "race/track/RaceLevels.h"

#include "platform/core/Log.h"
#include "race/track/TrackPieces.h"

namespace mr {

// Fields that a kind does not use are ignored without a message. A height of zero or less becomes
// 5 for a wall and 2 for a ramp, while a cliff's height is passed on as it is. An empty topTag
// means the plain cliff tag. Balls are laid two at a time, since a segment has no count.
bool laySegment(TrackPieces& t, const TrackSegment& s) {
    const std::string& k = s.kind;
    if (k == "ground")
        t.ground(s.length);
    else if (k == "ice")
        t.ice(s.length);
    else if (k == "sand")
        t.sand(s.length);
    else if (k == "stairs")
        t.stairs(s.length);
    else if (k == "cliff")
        t.cliff(s.height, s.length, s.topTag.empty() ? tags::Cliff : s.topTag);
    else if (k == "water") {
        WaterDef w{.length = s.length, .pushers = {}, .stopperAt = s.stopperAt};
        // The flat list is read as start, length pairs: {6, 4} gives one pusher from 6 m to 10 m.
        // Testing i + 1 drops an odd number left at the end and keeps an empty list from being
        // read.
        for (size_t i = 0; i + 1 < s.pushers.size(); i += 2)
            w.pushers.push_back({s.pushers[i], s.pushers[i + 1]});
        t.water(w);
    } else if (k == "bridge")
        t.bridge(s.length);
    else if (k == "obstacle")
        t.obstacle(s.length);
    else if (k == "bucket")
        t.bucket(s.length);
    else if (k == "balls")
        t.balls(2, s.length);
    else if (k == "wall")
        t.wall(s.height > 0 ? s.height : 5.0f, s.length);
    else if (k == "ramp")
        t.ramp(s.length, s.height > 0 ? s.height : 2.0f, 4.0f);
    else if (k == "cash")
        t.cash(s.length);
    else if (k == "finish")
        t.finish(s.length);
    else {
        // The names in this message are written by hand, so a kind added to the chain above must
        // be added here too.
        MR_LOG_WARN(
            "LEVEL: unknown track piece '%s'; use ground, ice, sand, stairs, cliff, water, bridge, "
            "obstacle, bucket, balls, wall, ramp, cash or finish",
            k.c_str());
        return false;
    }
    return true;
}

namespace {
// Leaves pushers empty, stopperAt at -1 and topTag empty; a segment that needs them is changed
// after the call. Leaving out height gives 0, which selects laySegment's fallback for a wall or
// ramp.
TrackSegment seg(std::string kind, float length, float height = 0.0f) {
    TrackSegment s;
    s.kind = std::move(kind);
    s.length = length;
    s.height = height;
    return s;
}
}  // namespace

std::vector<LevelSpec> defaultLevels() {
    LevelSpec first{.Title = "First Steps",
                    .Description = "Run, then drive across the flat.",
                    .Shape1Index = Shapes::Human,
                    .Shape2Index = Shapes::Car,
                    .Shape3Index = Shapes::None,
                    .LevelXp = 50,
                    .CashReward = 100,
                    .track = {seg("ground", 12), seg("stairs", 4), seg("ground", 20), seg("cash", 2),
                              seg("ground", 10), seg("finish", 6)}};
    LevelSpec water{.Title = "Wet Feet",
                    .Description = "Take to the water when the road ends.",
                    .Shape1Index = Shapes::Human,
                    .Shape2Index = Shapes::Car,
                    .Shape3Index = Shapes::Boat,
                    .LevelXp = 60,
                    .CashReward = 120,
                    .track = {seg("ground", 12), seg("water", 24), seg("ground", 12), seg("stairs", 3),
                              seg("ground", 10), seg("finish", 6)}};
    // The numbers in seg are length, then height: the cliff is 3 high with 6 of length, and the
    // wall 5 high with 14. laySegment hands them to the pieces in the opposite order.
    LevelSpec wall{.Title = "Up and Over",
                   .Description = "Climb the cliff, fly the wall.",
                   .Shape1Index = Shapes::Human,
                   .Shape2Index = Shapes::AirPlane,
                   .Shape3Index = Shapes::Car,
                   .LevelXp = 70,
                   .CashReward = 140,
                   .track = {seg("ground", 10), seg("cliff", 6, 3), seg("ground", 12), seg("wall", 14, 5),
                             seg("ground", 12), seg("finish", 6)}};
    return {first, water, wall};
}

// The board is the one shape offered, so the other two slots are None. The segment lengths add up
// to 10 + 3 + 10 + 3 + 20 + 6 = 52 m.
std::vector<LevelSpec> defaultBonusLevels() {
    LevelSpec bonus{.Title = "Bonus Run",
                    .Description = "Steer the board and grab the cash.",
                    .Shape1Index = Shapes::HoverBoard,
                    .Shape2Index = Shapes::None,
                    .Shape3Index = Shapes::None,
                    .LevelXp = 50,
                    .CashReward = 200,
                    .track = {seg("ground", 10), seg("cash", 3), seg("ground", 10), seg("cash", 3),
                              seg("ground", 20), seg("finish", 6)}};
    return {bonus};
}

// Each kind laySegment knows appears at least once, so a new kind belongs in this list as well.
// The water has its pusher from 6 m to 10 m and its stopper at 15 m, both inside the 20 m length.
LevelSpec everyTerrainLevel() {
    TrackSegment water = seg("water", 20);
    water.pushers = {6.0f, 4.0f};
    water.stopperAt = 15.0f;
    // The short cliff carries the stair tag because the runner tops out onto stairs, so in the
    // track it must stay directly before a stairs segment.
    TrackSegment cliffToStairs = seg("cliff", 0.6f, 3);
    cliffToStairs.topTag = tags::StairSlope;
    return LevelSpec{.Title = "Everything",
                     .Description = "Every kind of ground in one run.",
                     .Shape1Index = Shapes::Human,
                     .Shape2Index = Shapes::Car,
                     .Shape3Index = Shapes::None,
                     .LevelXp = 50,
                     .CashReward = 100,
                     .track = {seg("ground", 8),   seg("stairs", 3),  seg("ground", 8),
                               seg("cliff", 6, 3), seg("ground", 6),  cliffToStairs,
                               seg("stairs", 3),   seg("ground", 8),  water,
                               seg("ground", 6),   seg("ice", 10),    seg("sand", 10),
                               seg("ground", 4),   seg("bridge", 8),  seg("ground", 6),
                               seg("obstacle", 5), seg("bucket", 5),  seg("ground", 4),
                               seg("balls", 8),    seg("ground", 4),  seg("wall", 12, 5),
                               seg("ground", 6),   seg("ramp", 5, 2), seg("ground", 6),
                               seg("cash", 2),     seg("ground", 4),  seg("finish", 6)}};
}

}  // namespace mr
