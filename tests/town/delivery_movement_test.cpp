// The district's movement, cameras and guides: the stick's axes through the real pointer path,
// the character mover on the ground plane, the glide that locks input, the follow cameras' easing,
// the patch-change rig, the guide arrow and the ambient traffic.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/VirtualJoystick.h"
#include "tests/town/DeliveryFixture.h"
#include "town/delivery/ArrowController.h"
#include "town/delivery/CameraMovement.h"
#include "town/delivery/CameraPositionLerping.h"
#include "town/delivery/ListMovement.h"
#include "town/delivery/MetaCameraFollow.h"
#include "town/delivery/MetaPlayerController.h"
#include "town/delivery/PositionLerper.h"
#include "town/delivery/ThirdPersonController_New.h"

namespace mr::towntest {
namespace {

// For parts that can be tested on objects made by hand: the engine and the profile are there, but
// no scene is loaded, so nothing else moves or reads the input. A test that needs the district
// itself uses DeliveryTest.
class DistrictMovement : public TownTest {};

TEST_F(DistrictMovement, ADragOnTheStickIsTheHorizontalAndVerticalAxes) {
    ui::Canvas& canvas = ui::createCanvas(*engine, {.name = "StickCanvas"});
    auto& ring = ui::createImage(canvas.gameObject(), "VirtualJoystick",
                                 ui::RectDef::pinned({0.5f, 0}, {0, 330}, {320, 320}), {});
    // The knob lies over the ring's centre, where the press lands. It takes no raycasts, so the
    // press reaches the ring, which carries the stick.
    auto& knob =
        ui::createImage(ring.gameObject(), "Knob", ui::RectDef::pinned({0.5f, 0.5f}, {0, 0}, {140, 140}),
                        {.raycastTarget = false});
    auto& stick = ring.gameObject().addComponent<ui::VirtualJoystick>();
    stick.knob = refOf(knob.gameObject().getComponent<ui::RectTransform>());
    // One frame lets the canvas lay out the ring before its rectangle and radius are read in
    // pixels.
    engine->tick(1.0f / 60.0f);
    const ui::Rect r = ring.gameObject().getComponent<ui::RectTransform>()->worldRect();
    const glm::vec2 c = r.center();
    const float radius = stick.radiusPixels();
    Input& input = engine->input();
    // The press is at the centre and the pointer moves out in two steps with a frame after each,
    // as a real drag would. The last offset counts, measured from the centre in radii: half a
    // radius reads as 0.5, and the untouched direction stays at 0.
    input.pointerDown(0, c);
    engine->tick(1.0f / 60.0f);
    input.pointerMove(0, c + glm::vec2(radius * 0.25f, 0));
    engine->tick(1.0f / 60.0f);
    input.pointerMove(0, c + glm::vec2(radius * 0.5f, 0));
    engine->tick(1.0f / 60.0f);
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.5f, 0.02f) << c.x << "," << c.y << " r " << radius;
    EXPECT_NEAR(input.getAxis("Vertical"), 0.0f, 0.02f);
}

// A walker with the district's mover and a view camera pitched down by pitch degrees, looking along +Z.
struct Walker {
    GameObject* body;
    ThirdPersonController_New* mover;
};

// The view object gives the mover its directions through its rotation, so it needs no camera
// component.
Walker walker(Engine& engine, float pitch) {
    GameObject& view = engine.createObject("View");
    view.transform().setEulerAngles({pitch, 0.0f, 0.0f});
    GameObject& body = engine.createObject("Walker");
    auto& mover = body.addComponent<ThirdPersonController_New>();
    mover.cameraTransform = view.ref();
    return {&body, &mover};
}

// Both axes are the camera's own, flattened to the ground and not stretched back to full length.
// At 5 units a second and a pitch of 60 degrees, forward gives 5 * cos(60) = 2.5 while sideways
// stays 5. The diagonal row is not normalized either: it gets both parts in full.
TEST_F(DistrictMovement, TheMoverWalksTheCameraGroundAxesAsTheyAre) {
    const struct {
        float h, v, pitch;
        glm::vec3 perSecond;
    } rows[] = {
        {1, 0, 0, {5, 0, 0}},     {-1, 0, 0, {-5, 0, 0}}, {0, 1, 0, {0, 0, 5}},
        {0, 1, 60, {0, 0, 2.5f}},  // the tilted camera's forward is half as long on the ground
        {1, 1, 60, {5, 0, 2.5f}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.h << "," << row.v << " pitch " << row.pitch);
        Walker w = walker(*engine, row.pitch);
        engine->input().setVirtualAxis("Horizontal", row.h);
        engine->input().setVirtualAxis("Vertical", row.v);
        // The first frame is left out of the measurement, so the second that follows is walking
        // alone.
        engine->tick(1.0f / 60.0f);
        const glm::vec3 from = w.body->transform().position();
        engine->advance(1.0f);
        const glm::vec3 moved = w.body->transform().position() - from;
        EXPECT_NEAR(moved.x, row.perSecond.x, 0.05f);
        EXPECT_NEAR(moved.z, row.perSecond.z, 0.05f);
        // The pitched camera's forward also points down; none of that may reach the height.
        EXPECT_EQ(w.body->transform().position().y, 0.0f);
        // It has turned to face the way it goes.
        const glm::vec3 facing = w.body->transform().forward();
        // A dot product above 0.99 allows about 8 degrees between the facing and the path.
        EXPECT_GT(glm::dot(glm::normalize(facing), glm::normalize(row.perSecond)), 0.99f);
        // The virtual axes reach whichever movers exist, so the walker goes before the next row
        // makes its own.
        w.body->destroy();
    }
}

// With no input the mover still writes the height back to 0 within a frame, and leaves x and z
// exactly as they were set.
TEST_F(DistrictMovement, TheMoverKeepsTheGroundPlaneWhateverMovesIt) {
    Walker w = walker(*engine, 0.0f);
    w.body->transform().setPosition({1.0f, 3.5f, 2.0f});
    engine->tick(1.0f / 60.0f);
    EXPECT_EQ(w.body->transform().position(), glm::vec3(1.0f, 0.0f, 2.0f));
}

// The stick is pushed along Z the whole time while the glide runs along X, so any change in z can
// come only from the stick.
TEST_F(DeliveryTest, TheGlideLocksTheStickUntilItEnds) {
    loadDistrict(0);
    GameObject& player = *hub().playerReference;
    PositionLerper& glide = *hub().positionLerper;
    GameObject& target = engine->createObject("GlideTarget");
    // Same z as the player, so the glide itself does not change it.
    target.transform().setPosition(player.transform().position() + glm::vec3(6.0f, 0.0f, 0.0f));
    glide.positionToLerp = target.ref();
    glide.doLerp = true;
    engine->input().setVirtualAxis("Vertical", 1.0f);
    engine->advance(0.5f);
    EXPECT_TRUE(glide.doLerp);
    // -3.5 is the z the player has when the district loads.
    EXPECT_NEAR(player.transform().position().z, -3.5f, 1e-3f) << "the stick is locked during the glide";
    engine->advance(3.0f);
    EXPECT_FALSE(glide.doLerp);
    // The stick was never released, so the push that was ignored has to work again as soon as the
    // glide ends.
    const float z = player.transform().position().z;
    engine->advance(0.5f);
    EXPECT_GT(player.transform().position().z, z + 0.5f) << "the stick walks again";
}

// Over 90 frames, 1.5 seconds, the camera may neither step back nor pass the target on x. It ends
// level with the target there and 10 behind it on z, which is the follower's default offset.
TEST_F(DistrictMovement, FollowCamerasEaseWithoutOvershoot) {
    GameObject& target = engine->createObject("Target");
    target.transform().setPosition({10.0f, 0.0f, 0.0f});
    GameObject& cam = engine->createObject("Follow");
    auto& follow = cam.addComponent<MetaCameraFollow>();
    follow.target = target.ref();
    float last = 0.0f;
    for (int i = 0; i < 90; ++i) {
        engine->tick(1.0f / 60.0f);
        const float x = cam.transform().position().x;
        EXPECT_GE(x, last);
        EXPECT_LE(x, 10.0f);
        last = x;
    }
    EXPECT_NEAR(cam.transform().position().x, 10.0f, 0.1f);  // about four smoothing times
    EXPECT_NEAR(cam.transform().position().z, -10.0f, 0.1f);
}

// The ends are 0.05 apart, near enough to count as arrived. Arrival is checked even while the
// 5-second delay runs, so the rig switches itself off in the first frame instead of holding the
// view for the whole delay.
TEST_F(DistrictMovement, ARigAlreadyAtItsEndFinishesOnItsFirstFrameEvenDuringItsDelay) {
    GameObject& start = engine->createObject("Start");
    GameObject& end = engine->createObject("End");
    start.transform().setPosition({0.0f, 20.0f, 0.0f});
    end.transform().setPosition({0.05f, 20.0f, 0.0f});
    GameObject& rigObject = engine->createObject("Rig");
    // Inactive until its ends and delay are set, so it does not start with empty references.
    rigObject.setActive(false);
    auto& rig = rigObject.addComponent<CameraPositionLerping>();
    rig.startPos = start.ref();
    rig.endPos = end.ref();
    rig.Deley = 5.0f;
    rigObject.setActive(true);
    engine->tick(1.0f / 60.0f);
    EXPECT_FALSE(rigObject.activeSelf());
}

// The body stays hidden and no move begins until waitToOn has passed, so at 0.4 of 0.5 seconds
// there is nothing to see. After that the points are taken in order and the list starts again from
// the front.
TEST_F(DistrictMovement, AnAmbientMoverVisitsItsPointsInOrderOneMoveAtATime) {
    GameObject& root = engine->createObject("Boat");
    // The points, the body and the wait are filled in before activation, because the waiting time
    // starts with it.
    root.setActive(false);
    auto& mover = root.addComponent<ListMovement>();
    const glm::vec3 points[] = {{4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
    for (int i = 0; i < 3; ++i) {
        GameObject& p = engine->createObject("Point" + std::to_string(i));
        p.transform().setPosition(points[i]);
        mover.movePoints.push_back(p.ref());
    }
    GameObject& body = root.createChild("myBody");
    body.setActive(false);
    mover.myBody = body.ref();
    mover.waitToOn = 0.5f;
    root.setActive(true);
    engine->advance(0.4f);
    EXPECT_FALSE(body.activeSelf());
    EXPECT_TRUE(mover.visits().empty());
    // How many visits were checked so far; a longer list means a move began in this frame.
    size_t seen = 0;
    for (int i = 0; i < 60 * 25; ++i) {
        engine->tick(1.0f / 60.0f);
        if (mover.visits().size() > seen) {
            // A new move starts only where the last one ended.
            if (seen > 0) {
                const int last = mover.visits()[seen - 1];
                // The limit of about 0.083 is the 0.05 for arriving plus 2/60 for the part of the
                // new move made in the same frame.
                EXPECT_LT(glm::distance(root.transform().position(), points[last]), 0.05f + 2.0f / 60.0f);
            }
            seen = mover.visits().size();
        }
    }
    EXPECT_TRUE(body.activeSelf());
    // Three visits would show the order; the fourth shows the return to point 0.
    ASSERT_GE(mover.visits().size(), 4u);
    EXPECT_EQ(std::vector<int>(mover.visits().begin(), mover.visits().begin() + 4),
              (std::vector<int>{0, 1, 2, 0}));
}

// The target is 10 away and 8 up. Turned fully towards it the arrow would tilt upwards; here its
// forward stays level and points along +X.
TEST_F(DistrictMovement, TheArrowTurnsOnlyAboutTheVertical) {
    GameObject& player = engine->createObject("Player");
    GameObject& target = engine->createObject("Target");
    target.transform().setPosition({10.0f, 8.0f, 0.0f});
    GameObject& arrowObject = engine->createObject("Arrow");
    auto& arrow = arrowObject.addComponent<ArrowController>();
    arrow.player = player.ref();
    arrow.target = target.ref();
    engine->advance(1.0f);
    const glm::vec3 f = arrowObject.transform().forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    EXPECT_GT(f.x, 0.99f);
    const glm::vec3 at = arrowObject.transform().position();
    // The player stands at the origin, so the arrow's position is its offset from the player.
    EXPECT_NEAR(at.x, -0.3f, 0.01f);
    EXPECT_NEAR(at.y, 0.3f, 0.01f);
    EXPECT_NEAR(at.z, 0.5f, 0.01f);
}

// A push of 0.05 is too small to count: the walker stays idle and exactly where it was. Unlike the
// other mover, this one normalizes the direction, so the diagonal push covers 4/60, about 0.067,
// in a frame and not 1.41 times that.
TEST_F(DistrictMovement, TheSecondMoverIgnoresASmallPushAndFacesTheWayAtOnce) {
    GameObject& body = engine->createObject("Walker");
    auto& mover = body.addComponent<MetaPlayerController>();
    auto& anim = body.createChild("Model").addComponent<Animator>();  // the model's animator poses the model
    mover.myAnimation = refOf(&anim);
    mover.playerSpeed = 4.0f;
    const struct {
        float h, v;
        bool input;
    } rows[] = {{0.05f, 0.0f, false}, {1.0f, 1.0f, true}};
    for (const auto& row : rows) {
        // Back to the origin, so that the length of the position is the distance moved in one
        // frame.
        body.transform().setPosition(glm::vec3(0.0f));
        engine->input().setVirtualAxis("Horizontal", row.h);
        engine->input().setVirtualAxis("Vertical", row.v);
        engine->tick(1.0f / 60.0f);
        EXPECT_EQ(mover.isInput, row.input);
        EXPECT_EQ(anim.getBool("IsIdle"), !row.input);
        if (!row.input) {
            EXPECT_EQ(body.transform().position(), glm::vec3(0.0f));
            continue;
        }
        EXPECT_NEAR(glm::length(body.transform().position()), 4.0f / 60.0f, 1e-3f);
        // Within about 3 degrees of the diagonal after a single frame, so the turn is immediate
        // and not eased.
        EXPECT_GT(glm::dot(body.transform().forward(), glm::normalize(glm::vec3(1, 0, 1))), 0.999f);
    }
}

// The bounds apply to x and y, and z is left free. The target at 20 with the offset asks for (20,
// 10, -2); clamped, x becomes 4 and y becomes 8, while -2 stays although it is below both lower
// limits' second value of 0.
TEST_F(DistrictMovement, TheBoundedCameraStaysInsideItsRectangle) {
    GameObject& target = engine->createObject("Target");
    GameObject& cam = engine->createObject("Bounded");
    auto& follow = cam.addComponent<CameraMovement>();
    follow.target = target.ref();
    follow.offset = {0.0f, 10.0f, -5.0f};
    follow.minBounds = {-4.0f, 0.0f};
    follow.maxBounds = {4.0f, 8.0f};
    const struct {
        glm::vec3 target;
        bool clamp;
        glm::vec3 settled;
    } rows[] = {
        {{2, 0, 0}, true, {2, 8, -5}}, {{20, 0, 3}, true, {4, 8, -2}}, {{20, 0, 3}, false, {20, 10, -2}}};
    // The camera is shared, so each row eases from where the last one settled; three seconds are
    // enough to get within 0.05.
    for (const auto& row : rows) {
        follow.clampToBounds = row.clamp;
        target.transform().setPosition(row.target);
        engine->advance(3.0f);
        const glm::vec3 at = cam.transform().position();
        EXPECT_NEAR(glm::distance(at, row.settled), 0.0f, 0.05f) << at.x << "," << at.y << "," << at.z;
    }
}

}  // namespace
}  // namespace mr::towntest
