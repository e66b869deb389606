/*
 * Checks the autopilot's planning without an engine or a track. planShapes takes the zones in
 * order, the offered shapes and the starting shape, and gives one shape for each zone. zonesOf
 * makes such zones from a level and its lane plan, and the last test chains the two.
 */
#include <gtest/gtest.h>

#include "race/autoplay/Autopilot.h"

namespace mr::test {

namespace {
// Height and count are the same for all kinds, so the cases differ only in kind, range and offered
// shapes.
TrackZone zone(SegmentKind k, float from, float to) {
    TrackZone z;
    z.kind = k;
    z.startZ = from;
    z.endZ = to;
    z.height = 3.0f;
    z.count = 2;
    return z;
}
}  // namespace

TEST(AutopilotPlan, PicksTheShapeEachStretchRewards) {
    using S = Shapes;
    using K = SegmentKind;
    struct Case {
        const char* what;
        std::vector<TrackZone> zones;
        std::vector<S> offered;
        std::vector<S> plan;
    };
    // A switch has a cost that the gain must outweigh: the flat from 3 to 5 is too short to pay
    // for two, so the human runs it, while 40 units of road are worth the car.
    const Case cases[] = {
        {"drive the road, run the steps",
         {zone(K::Ground, 0, 40), zone(K::Stairs, 40, 43), zone(K::Ground, 43, 80)},
         {S::Human, S::Car},
         {S::Car, S::Human, S::Car}},
        {"a short flat between steps is not worth two switches",
         {zone(K::Stairs, 0, 3), zone(K::Ground, 3, 5), zone(K::Stairs, 5, 8)},
         {S::Human, S::Car},
         {S::Human, S::Human, S::Human}},
        {"boat on water, back on land",
         {zone(K::Ground, 0, 10), zone(K::Water, 10, 40), zone(K::Ground, 40, 60)},
         {S::Human, S::Car, S::Boat},
         {S::Car, S::Boat, S::Car}},
        {"tank for crates",
         {zone(K::Ground, 0, 20), zone(K::Obstacle, 20, 25), zone(K::Ground, 25, 45)},
         {S::Human, S::Tank},
         {S::Human, S::Tank, S::Human}},
        {"snow bus on ice", {zone(K::Ice, 0, 40)}, {S::Human, S::SnowBus}, {S::SnowBus}},
        {"balloon over the train",
         {zone(K::Ground, 0, 10), zone(K::Wall, 10, 18), zone(K::Ground, 18, 30)},
         {S::Human, S::AirPlane},
         {S::Human, S::AirPlane, S::Human}},
        {"glide the gap",
         {zone(K::Ground, 0, 10), zone(K::Gap, 10, 20), zone(K::Ground, 20, 40)},
         {S::Human, S::Car, S::Parachute},
         {S::Car, S::Parachute, S::Car}},
        {"never a shape the level does not offer", {zone(K::Ground, 0, 50)}, {S::Human, S::Boat}, {S::Human}},
    };
    for (const Case& c : cases) EXPECT_EQ(planShapes(c.zones, c.offered, S::Human), c.plan) << c.what;
}

TEST(AutopilotPlan, StopperSplitsTheWaterAndTheRunnerWadesPastIt) {
    LevelFile level;
    LevelSegment water;
    water.kind = SegmentKind::Water;
    water.length = 30.0f;
    water.stopperAt = 15.0f;
    level.track = {water};
    LanePlan plan;
    // Index 0 points at the water segment in level.track.
    plan.spans.push_back(
        {.kind = SegmentKind::Water, .index = 0, .startZ = 0, .endZ = 30, .startY = 0, .endY = 0});
    auto zones = zonesOf(level, plan);
    ASSERT_EQ(zones.size(), 3u);
    EXPECT_TRUE(zones[1].stopper);
    // The stopper's zone starts 1.5 before the stopper at 15, so the boat is left in time.
    EXPECT_FLOAT_EQ(zones[1].startZ, 13.5f);
    EXPECT_EQ(planShapes(zones, {Shapes::Human, Shapes::Boat}, Shapes::Human),
              (std::vector<Shapes>{Shapes::Boat, Shapes::Human, Shapes::Boat}));
}

}  // namespace mr::test
