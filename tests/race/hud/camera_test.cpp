// The cameras: the race camera's damped follow, the intro camera's offsets by environment and
// animal, the plain follower; and the ground alignment of scenery.

#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "race/CamFollow.h"
#include "race/CameraFollow.h"
#include "race/track/GroundSet.h"

namespace mr::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The camera settles at the target's position plus the offset: with the target at z = 10 that is
// 10 - 9 = 1, reached from -9. After 0.25 s it must lie between -7 and 1.
TEST(RaceCamera, FollowsWithCriticallyDampedLagAndStopsWhenTold) {
    Engine engine;
    GameObject& target = engine.createObject("Target");
    GameObject& cam = engine.createObject("Camera");
    auto& follow = cam.addComponent<CameraFollow>();
    follow.target = target.ref();
    follow.offset = {0, 5, -9};
    engine.tick(kFrame);
    // The component itself sets the engine's target frame rate, by its first frame at the latest.
    EXPECT_EQ(engine.time().targetFrameRate(), 60);
    target.transform().setPosition({0, 0, 10});
    engine.advance(0.25f);
    const float lagged = cam.transform().position().z;
    EXPECT_GT(lagged, -9.0f + 2.0f) << "well on its way after one smoothing time";
    EXPECT_LT(lagged, 1.0f) << "but not there yet";
    engine.advance(2.0f);
    EXPECT_NEAR(cam.transform().position().z, 1.0f, 0.01f);
    EXPECT_NEAR(cam.transform().position().y, 5.0f, 0.01f);
    follow.isFollowing = false;
    // If the camera still followed, it would head for z = 50 - 9 = 41; it has to stay at 1.
    target.transform().setPosition({0, 0, 50});
    engine.advance(1.0f);
    EXPECT_NEAR(cam.transform().position().z, 1.0f, 0.01f);
}

// Animal 1 takes the environment's offset one and a half times, so {2, 4, -8} becomes {3, 6, -12};
// animal 2 stands at the same place but 1.6 higher.
TEST(IntroCamera, StandsAtTheEnvironmentsOffsetFartherForBigAnimals) {
    const struct {
        int environment, animal;
        glm::vec3 expected;
    } cases[] = {
        {0, 0, {0, 3, -6}},
        {1, 0, {2, 4, -8}},
        {1, 1, {3, 6, -12}},
        {1, 2, {3, 6 + 1.6f, -12}},
    };
    for (const auto& c : cases) {
        Engine engine;
        GameObject& target = engine.createObject("Target");
        // A target away from the origin shows that the offset is added to its position and not
        // used as a world position.
        target.transform().setPosition({10, 0, 0});
        GameObject& cam = engine.createObject("IntroCamera");
        auto& intro = cam.addComponent<GD::CameraFollow>();
        intro.Offsets = {{"Default", {0, 3, -6}, 0.0f}, {"Snow", {2, 4, -8}, 15.0f}};
        intro.EnvironmentID = c.environment;
        intro.AnimalIndex = c.animal;
        // Switched off first, so that the check below proves SetTarget turns the camera on.
        cam.setActive(false);
        intro.SetTarget(&target);
        EXPECT_TRUE(cam.activeSelf());
        // No frame has run since SetTarget, so the camera must be placed at once, without easing
        // in and before any sway.
        const glm::vec3 at = cam.transform().position() - target.transform().position();
        EXPECT_NEAR(glm::distance(at, c.expected), 0.0f, 1e-4f) << c.environment << "/" << c.animal;
        EXPECT_NEAR(cam.transform().localEulerAngles().y, intro.Offsets[c.environment].Angle, 0.01f);
    }
    EXPECT_EQ(GD::CameraFollow::animalIndexForCard(5), 1);
    EXPECT_EQ(GD::CameraFollow::animalIndexForCard(8), 2);
    EXPECT_EQ(GD::CameraFollow::animalIndexForCard(3), 0);
}

TEST(IntroCamera, SwaysGentlyAroundItsPlace) {
    Engine engine;
    GameObject& target = engine.createObject("Target");
    GameObject& cam = engine.createObject("IntroCamera");
    auto& intro = cam.addComponent<GD::CameraFollow>();
    intro.Offsets = {{"Default", {0, 3, -6}, 0.0f}};
    intro.SetTarget(&target);
    float widest = 0.0f;
    // Takes the widest distance over 20 s, since the sway may pass close to its centre at a given
    // moment. The lower bound proves that it moves at all, the upper one that it stays small.
    for (int i = 0; i < 60 * 20; ++i) {
        engine.tick(kFrame);
        widest = std::max(widest, glm::distance(cam.transform().position(), glm::vec3(0, 3, -6)));
    }
    EXPECT_GT(widest, 0.02f);
    EXPECT_LT(widest, 0.4f);
}

// The offset is read from the two positions on the first frame, so the follower must be placed
// before that tick.
TEST(PlainFollower, KeepsItsFirstOffsetLaggingALittle) {
    Engine engine;
    GameObject& player = engine.createObject("Player");
    GameObject& follower = engine.createObject("Follower");
    follower.transform().setPosition({0, 2, -3});
    auto& f = follower.addComponent<CamFollow>();
    f.player = player.ref();
    engine.tick(kFrame);
    EXPECT_EQ(f.offset, glm::vec3(0, 2, -3));
    player.transform().setPosition({0, 0, 6});
    engine.tick(kFrame);
    const float z = follower.transform().position().z;
    EXPECT_LT(z, 3.0f);
    // Full following would put z at 6 - 3 = 3. The lag may be at most 6 * 0.125 / 60 = 0.0125
    // after one frame, plus a small tolerance.
    EXPECT_GT(z, 3.0f - 6.0f * 0.125f / 60.0f - 1e-3f);
}

TEST(GroundAlignment, TurnsOntoTheSlopeAtItsRateWithTheNormalClamped) {
    Engine engine;
    GameObject& slope = engine.createObject("Slope");
    slope.transform().setEulerAngles({-30.0f, 0.0f, 0.0f});
    slope.addComponent<BoxCollider>(BoxColliderDef{.size = {10, 0.2f, 10}});
    GameObject& thing = engine.createObject("Thing");
    thing.transform().setPosition({0, 0.6f, 0});
    auto& g = thing.addComponent<GroundSet>();
    g.MaxNormalAngle = 0.3f;
    // Long enough to find the slope but short for the turn: at 120 degrees a second, 0.15 s allows
    // 18 degrees, and the check adds one for tolerance.
    engine.advance(0.15f);
    EXPECT_NEAR(g.SurfaceNormal.z, -0.3f, 1e-3f) << "sin 30 = 0.5, clamped";
    const float early = glm::degrees(glm::angle(thing.transform().rotation()));
    EXPECT_LE(early, 120.0f * 0.15f + 1.0f) << "at most 120 degrees a second";
    engine.advance(1.0f);
    const glm::vec3 up = thing.transform().up();
    // Clamping a component can leave the normal shorter than one, so it is normalized before the
    // dot product is compared with 1.
    EXPECT_NEAR(glm::dot(up, glm::normalize(g.SurfaceNormal)), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace mr::test
