/*
 * Runs single shapes over short tracks and checks how each mover reacts to what lies below and
 * ahead of it. A test lays the pieces, places a shape, waits with runUntil for a probe hit or for
 * stopMoving, and then reads the rigidbody. Speeds are compared with the mover's own speed or the
 * racer definition. The car family, truck and boat stop and stay stopped at what blocks them,
 * while the tank keeps its momentum. Where several cases share a test, the strip is rebuilt for
 * each.
 */
#include <functional>

#include "RaceTestKit.h"
#include "platform/physics/Collider.h"
#include "race/BoatController.h"
#include "race/CarController.h"
#include "race/TankController.h"
#include "race/ZombieTruckController.h"

namespace mr::test {

using Vehicles = RaceStrip;

namespace {
enum class Surface { Ground, Ice, Sand, Water, Bridge };
// Gives the tag that a mover's downward probe reports over the piece lay() puts down for the same
// surface, so the two switches have to stay in step.
const char* surfaceTag(Surface s) {
    switch (s) {
        case Surface::Ground:
            return tags::Untagged;
        case Surface::Ice:
            return tags::Ice;
        case Surface::Sand:
            return tags::Sand;
        case Surface::Water:
            return tags::Water;
        case Surface::Bridge:
            return tags::Bridge;
    }
    return "";
}
void lay(TrackPieces& t, Surface s, float length) {
    switch (s) {
        case Surface::Ground:
            t.ground(length);
            break;
        case Surface::Ice:
            t.ice(length);
            break;
        case Surface::Sand:
            t.sand(length);
            break;
        case Surface::Water:
            // Plain water, with no pushers and with the -1 that these tests pass when they want no
            // stopper.
            t.water({.length = length, .pushers = {}, .stopperAt = -1.0f});
            break;
        case Surface::Bridge:
            t.bridge(length);
            break;
    }
}
}  // namespace

// Speed as a fraction of the vehicle's speed on each surface; 0 means it blocks.
struct SurfaceCase {
    Shapes shape;
    Surface surface;
    // Multiplied by the mover's own speed: a player car with speed 9 on ice, at 1/3, should settle
    // at 3. Zero is not compared as a speed but selects the check for a blocked car.
    float fraction;
};

TEST_F(Vehicles, CarFamilySpeedOnEachSurface) {
    const SurfaceCase cases[] = {
        {Shapes::Car, Surface::Ground, 1.0f},          {Shapes::Car, Surface::Ice, 1 / 3.0f},
        {Shapes::Car, Surface::Sand, 1 / 3.0f},        {Shapes::Car, Surface::Water, 1 / 3.0f},
        {Shapes::Car, Surface::Bridge, 0.0f},          {Shapes::Scooter, Surface::Ground, 1.0f},
        {Shapes::Scooter, Surface::Ice, 1 / 3.0f},     {Shapes::Scooter, Surface::Sand, 1 / 3.0f},
        {Shapes::Scooter, Surface::Bridge, 1.0f},      {Shapes::SnowBus, Surface::Ground, 1 / 1.5f},
        {Shapes::SnowBus, Surface::Ice, 1.0f},         {Shapes::SnowBus, Surface::Sand, 1 / 3.0f},
        {Shapes::SnowBus, Surface::Water, 1 / 3.0f},   {Shapes::SnowBus, Surface::Bridge, 0.0f},
        {Shapes::QuadBike, Surface::Ground, 1 / 1.5f}, {Shapes::QuadBike, Surface::Sand, 1.0f},
        {Shapes::QuadBike, Surface::Ice, 1 / 3.0f},    {Shapes::QuadBike, Surface::Bridge, 0.0f},
    };
    for (const SurfaceCase& c : cases) {
        SCOPED_TRACE(std::string(shapeName(c.shape)) + " on " + surfaceTag(c.surface));
        // The fixture is already set up on entering the loop, so it is torn down before each
        // rebuild. Otherwise the shape and track of the last case would still be there.
        TearDown();
        SetUp();
        track->ground(3);
        lay(*track, c.surface, 30);
        GameObject& v = placeShape(c.shape, {0, 0, 0});
        CarController& car = mover<CarController>(v);
        ASSERT_TRUE(runUntil(
            [&] {
                // Ends on either outcome, so blocking and passable surfaces share one wait. The z
                // limit matters for plain ground, where the tag matches from the start and the car
                // would be measured before it got going.
                return car.stopMoving ||
                       (car.hitDown.is(surfaceTag(c.surface)) && v.transform().position().z > 2.5f);
            },
            4.0f));
        // Leaves time for the speed to settle after the surface changes.
        run(0.3f);
        if (c.fraction == 0.0f) {
            EXPECT_TRUE(car.stopMoving);
            // Drag 2 is the braking value; a car that is free to drive has 0.2.
            EXPECT_FLOAT_EQ(body(v).drag(), 2.0f);
        } else {
            EXPECT_FALSE(car.stopMoving);
            EXPECT_NEAR(body(v).velocity().z, car.speed * c.fraction, 0.05f);
        }
    }
}

TEST_F(Vehicles, PlayerCarTakesRemoteSpeedOthersKeepTheirs) {
    track->ground(10);
    // The player's car ends with 9, whatever the definition says, while the computer's car and the
    // player's scooter keep carSpeed. The shapes stand 5 apart so that they don't touch.
    EXPECT_FLOAT_EQ(mover<CarController>(placeShape(Shapes::Car, {0, 0, 0})).speed, 9.0f);
    EXPECT_FLOAT_EQ(mover<CarController>(placeShape(Shapes::Car, {5, 0, 0}, true)).speed, def.carSpeed);
    EXPECT_FLOAT_EQ(mover<CarController>(placeShape(Shapes::Scooter, {10, 0, 0})).speed, def.carSpeed);
    EXPECT_FLOAT_EQ(mover<ZombieTruckController>(placeShape(Shapes::ZombieTruck, {15, 0, 0})).speed, 8.0f);
}

// Each blocker stops the car for good: drag 2, speed quartered, still stopped seconds later,
// until the shape is switched away and back.
TEST_F(Vehicles, CarBlockedAtStairsCliffObstacleAndStaysBlocked) {
    // Each entry lays one blocker between two stretches of ground, so the car has somewhere to go
    // if it fails to stop.
    const std::pair<const char*, std::function<void(TrackPieces&)>> blockers[] = {
        {"stairs", [](TrackPieces& t) { t.stairs(4); }},
        {"cliff", [](TrackPieces& t) { t.cliff(3); }},
        {"obstacle", [](TrackPieces& t) { t.obstacle(); }},
        {"bridge", [](TrackPieces& t) { t.bridge(8); }},
    };
    for (auto& [name, build] : blockers) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        track->ground(6);
        build(*track);
        track->ground(10);
        GameObject& v = placeShape(Shapes::Car, {0, 0, 0});
        CarController& car = mover<CarController>(v);
        glm::vec3 before{0.0f};
        ASSERT_TRUE(runUntil(
            [&] {
                // Updated only while the car is free, so it ends as the last velocity before the
                // stop, the one that is cut to a quarter.
                if (!car.stopMoving) before = body(v).velocity();
                return car.stopMoving;
            },
            4.0f));
        EXPECT_FLOAT_EQ(body(v).drag(), 2.0f);
        // Leaves some slack above the quarter: from 9 the car drops to 2.25, and the limit is 2.9.
        EXPECT_LT(glm::length(body(v).velocity()), glm::length(before) * 0.3f + 0.2f);
        run(2.0f);
        EXPECT_TRUE(car.stopMoving);
        EXPECT_LT(body(v).velocity().z, 0.5f);  // it may slide back down a slope, never drive on
        // Turning the object off and on stands in for switching away and back. That clears
        // stopMoving and restores the drag, which time alone does not.
        v.setActive(false);
        v.setActive(true);
        EXPECT_FALSE(car.stopMoving);
        EXPECT_FLOAT_EQ(body(v).drag(), 0.2f);
    }
}

TEST_F(Vehicles, CarForwardRayStartsLeftOfTheCar) {
    track->ground(20);
    // A thin post only the left-shifted ray can see before the body touches it.
    track->box(*world, "Post", {-0.5f, 0.75f, 5.0f}, {0.1f, 1.5f, 0.2f}, tags::Obstacle);
    GameObject& v = placeShape(Shapes::Car, {0, 0, 0});
    CarController& car = mover<CarController>(v);
    ASSERT_TRUE(runUntil([&] { return car.stopMoving; }, 3.0f));
    EXPECT_EQ(car.hitForward.tag, tags::Obstacle);
    // The nose is 0.9 ahead of the car's origin, and the post, 0.2 deep around z = 5, has its near
    // face at 4.9. Stopping short of it shows that the ray saw the post, not the collision.
    EXPECT_LT(v.transform().position().z + 0.9f, 4.9f);  // stopped before its nose reached the post
}

TEST_F(Vehicles, TankBreaksObstaclesAndBucketsLeavingPaint) {
    track->ground(3);
    track->obstacle();
    PieceSpan bucket = track->bucket();
    track->ground(10);
    GameObject& tank = placeShape(Shapes::Tank, {0, 0, 0});
    // The paint is part of the bucket piece from the start but inactive; breaking the bucket is
    // what shows it.
    GameObject* paint = bucket.root->find("BucketSpot/Paint");
    ASSERT_NE(paint, nullptr);
    EXPECT_FALSE(paint->activeSelf());
    ASSERT_TRUE(runUntil([&] { return tank.transform().position().z > 12.0f; }, 8.0f));
    // A null result means that no object with the tag is left, so the tank has cleared everything
    // it met.
    EXPECT_EQ(engine->findWithTag(tags::Obstacle), nullptr);
    EXPECT_EQ(engine->findWithTag(tags::Bucket), nullptr);
    EXPECT_TRUE(paint->activeSelf());
    EXPECT_NEAR(body(tank).velocity().z, def.tankSpeed, 0.1f);
}

TEST_F(Vehicles, TankRunsFullSpeedOnIceSandWaterAndOnlyStopsSteeringAtStairs) {
    for (Surface s : {Surface::Ice, Surface::Sand, Surface::Water}) {
        SCOPED_TRACE(surfaceTag(s));
        TearDown();
        SetUp();
        track->ground(2);
        lay(*track, s, 20);
        GameObject& tank = placeShape(Shapes::Tank, {0, 0, 0});
        ASSERT_TRUE(runUntil([&] { return mover<TankController>(tank).hitDown.is(surfaceTag(s)); }, 3.0f));
        run(0.2f);
        EXPECT_NEAR(body(tank).velocity().z, def.tankSpeed, 0.05f);
    }
    // The stairs need a strip of their own, since the last pass of the loop left a water track and
    // a tank behind.
    TearDown();
    SetUp();
    track->ground(6);
    track->stairs(3);
    GameObject& tank = placeShape(Shapes::Tank, {0, 0, 0});
    TankController& t = mover<TankController>(tank);
    float speedBefore = 0.0f;
    ASSERT_TRUE(runUntil(
        [&] {
            // Keeps the last speed before the stop flag rises, for the comparison below.
            if (!t.stopMoving) speedBefore = body(tank).speed();
            return t.stopMoving;
        },
        4.0f));
    // The flag is set as for a car, but drag stays at 0 and the speed is not quartered, so the
    // tank rolls on.
    EXPECT_FLOAT_EQ(body(tank).drag(), 0.0f);
    EXPECT_GT(body(tank).speed(), speedBefore * 0.5f);  // no braking
}

TEST_F(Vehicles, ZombieTruckSmashesBallsAndWadesSlowly) {
    track->ground(3);
    track->balls(3, 8);
    track->water({.length = 20, .pushers = {}, .stopperAt = -1.0f});
    GameObject& truck = placeShape(Shapes::ZombieTruck, {0, 0, 0});
    ZombieTruckController& z = mover<ZombieTruckController>(truck);
    ASSERT_TRUE(runUntil([&] { return z.hitDown.is(tags::Water); }, 5.0f));
    // The balls lie before the water, so by now the truck has met them all and none may be left.
    EXPECT_EQ(engine->findWithTag(tags::Ball), nullptr);
    run(0.3f);
    // Water leaves a quarter of the speed: at 8 the truck wades at 2.
    EXPECT_NEAR(body(truck).velocity().z, z.speed * 0.25f, 0.05f);
}

TEST_F(Vehicles, ZombieTruckBlockedAtStairsBrakes) {
    track->ground(5);
    track->stairs(4);
    GameObject& truck = placeShape(Shapes::ZombieTruck, {0, 0, 0});
    ZombieTruckController& z = mover<ZombieTruckController>(truck);
    ASSERT_TRUE(runUntil([&] { return z.stopMoving; }, 4.0f));
    EXPECT_FLOAT_EQ(body(truck).drag(), 2.0f);
    truck.setActive(false);
    truck.setActive(true);
    EXPECT_FALSE(z.stopMoving);
    EXPECT_FLOAT_EQ(body(truck).drag(), 0.2f);
}

// --- boat

class Boats : public RaceStrip {
protected:
    // The boat is built over the water, as a switch from a runner in the water would place it.
    GameObject& boatAt(glm::vec3 at) { return placeShape(Shapes::Boat, at); }
    BoatController& ctl(GameObject& b) { return mover<BoatController>(b); }
};

TEST_F(Boats, SettlesOntoWaterThenFloatsAtSpeed) {
    track->water({.length = 40, .pushers = {}, .stopperAt = -1.0f});
    GameObject& boat = boatAt({0, 0.6f, 0});
    // The boat starts above its floating height with this flag set, and the flag clears once it
    // has come down. Speed and height mean nothing before that, so the test waits for it.
    EXPECT_TRUE(ctl(boat).IsJustEnabled);
    ASSERT_TRUE(runUntil([&] { return !ctl(boat).IsJustEnabled; }, 2.0f));
    run(0.5f);
    EXPECT_NEAR(boat.transform().position().y, 0.0f, 0.02f);  // the pool's origin + 0.55
    EXPECT_NEAR(body(boat).velocity().z, ctl(boat).speed, 0.05f);
    // The floating state: the collider is only a trigger, gravity is off and the mass is 1. A boat
    // on dry ground has gravity and a mass of 1000 instead.
    EXPECT_TRUE(boat.getComponent<Collider>()->isTrigger());
    EXPECT_TRUE(ctl(boat).IsBoatPusherEnabled);
    EXPECT_FALSE(body(boat).useGravity());
    EXPECT_FLOAT_EQ(body(boat).mass(), 1.0f);
}

TEST_F(Boats, PusherCarriesTheBoatForwardEachStep) {
    track->ground(2);
    track->water({.length = 40, .pushers = {{4.0f, 30.0f}}, .stopperAt = -1.0f});
    GameObject& boat = boatAt({0, 0.2f, 3.0f});
    // Waits for both conditions, because a boat that is still settling is not yet at the height
    // the pusher gives it.
    ASSERT_TRUE(
        runUntil([&] { return ctl(boat).hitDown.is(tags::BoatPusher) && !ctl(boat).IsJustEnabled; }, 3.0f));
    run(0.2f);
    const float z0 = boat.transform().position().z;
    EXPECT_NEAR(boat.transform().position().y, 0.1f, 0.02f);  // the pusher's origin + 0.65
    const int steps = 10;
    run(steps * 0.02f);
    // The 0.2 s hold ten physics steps of 0.02 s. In each the pusher adds 0.17 on top of the
    // boat's own travel; at a speed of 5 that would make 0.27. Averaging spreads the error of a
    // step falling just inside or outside the span.
    const float perStep = (boat.transform().position().z - z0) / steps;
    EXPECT_NEAR(perStep, 0.17f + ctl(boat).speed * 0.02f, 0.03f);
}

TEST_F(Boats, StopsDeadAtAStopperAndStaysStopped) {
    track->water({.length = 40, .pushers = {}, .stopperAt = 10.0f});
    GameObject& boat = boatAt({0, 0.0f, 0});
    ASSERT_TRUE(runUntil([&] { return ctl(boat).stopMoving; }, 4.0f));
    EXPECT_TRUE(ctl(boat).hitForward.is(tags::BoatStopper));
    // The velocity is zero as soon as the flag is seen, unlike the car, which keeps a quarter and
    // brakes.
    EXPECT_FLOAT_EQ(glm::length(body(boat).velocity()), 0.0f);
    // Stopping ends the floating state: the collider is solid again and pushers no longer act on
    // the boat.
    EXPECT_FALSE(boat.getComponent<Collider>()->isTrigger());
    EXPECT_FALSE(ctl(boat).IsBoatPusherEnabled);
    const float z = boat.transform().position().z;
    run(1.0f);
    EXPECT_TRUE(ctl(boat).stopMoving);
    EXPECT_NEAR(boat.transform().position().z, z, 0.05f);
}

TEST_F(Boats, TurnsHeavyOnDryGroundAndStays) {
    track->ground(20);
    GameObject& boat = boatAt({0, 0.5f, 0});
    // Checked before any frame has run, so the boat is heavy as soon as it is placed away from
    // water.
    EXPECT_FLOAT_EQ(body(boat).mass(), 1000.0f);
    EXPECT_TRUE(body(boat).useGravity());
    run(1.0f);
    EXPECT_TRUE(ctl(boat).stopMoving);
    EXPECT_FLOAT_EQ(body(boat).mass(), 1000.0f);
    EXPECT_NEAR(boat.transform().position().y, 0.0f, 0.1f);
    EXPECT_NEAR(boat.transform().position().z, 0.0f, 0.1f);
}

TEST_F(Boats, StopsWhenTheWaterEnds) {
    track->water({.length = 6, .pushers = {}, .stopperAt = -1.0f});
    track->ground(20);
    GameObject& boat = boatAt({0, 0.0f, 0});
    ASSERT_TRUE(runUntil([&] { return ctl(boat).stopMoving; }, 4.0f));
    EXPECT_FALSE(boat.getComponent<Collider>()->isTrigger());
    // Shows that the boat sailed over the water first and did not stop where it was placed.
    EXPECT_GT(boat.transform().position().z, 3.0f);
}

}  // namespace mr::test
