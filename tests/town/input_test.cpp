// The touch reader and the floating joystick: which pointer counts, how far the knob goes, and what
// a cancelled touch leaves on screen.

#include <gtest/gtest.h>

#include "platform/services/AdScreen.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "tests/town/TownFixture.h"
#include "town/InputSystem.h"
#include "town/Joystick.h"
#include "town/LevelManager.h"
#include "town/Player.h"

namespace mr::towntest {
namespace {

Touch finger(int id, glm::vec2 at, TouchPhase phase) {
    return Touch{id, at, {0, 0}, phase};
}

TEST(InputSystem, ATouchWinsOverTheMouseAndOnlyTheFirstFingerCounts) {
    struct Case {
        const char* name;
        PointerFrame frame;
        TouchPhase phase;
        int id;
        glm::vec3 startPos;
    };
    // Id 99 marks the mouse and -1 a reader that has seen no pointer. In the fourth case press and
    // release share a frame: the phase comes out as Ended, yet the press position {4, 4} is still
    // kept as the start.
    const Case cases[] = {
        {"mouse press",
         {.touches = {}, .mouseDown = true, .mouseHeld = true, .mousePosition = {10, 20}},
         TouchPhase::Began,
         99,
         {10, 20, 0}},
        {"touch and mouse together",
         {.touches = {finger(3, {50, 60}, TouchPhase::Began)},
          .mouseDown = true,
          .mouseHeld = true,
          .mousePosition = {10, 20}},
         TouchPhase::Began,
         3,
         {50, 60, 0}},
        {"second finger ignored",
         {.touches = {finger(1, {70, 80}, TouchPhase::Began), finger(2, {5, 5}, TouchPhase::Began)}},
         TouchPhase::Began,
         1,
         {70, 80, 0}},
        {"press and release in one frame end as Ended",
         {.touches = {}, .mouseDown = true, .mouseHeld = false, .mouseUp = true, .mousePosition = {4, 4}},
         TouchPhase::Ended,
         99,
         {4, 4, 0}},
        {"nothing down reads Canceled", {}, TouchPhase::Canceled, -1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        InputSystem input;
        input.ReadInput(c.frame);
        EXPECT_EQ(input.TouchInfo().Phase, c.phase) << c.name;
        EXPECT_EQ(input.lastTouchId, c.id) << c.name;
        EXPECT_EQ(input.TouchInfo().StartPos, c.startPos) << c.name;
        EXPECT_FALSE(input.TouchInfo().IsInteractableUI) << c.name;
    }
}

TEST(InputSystem, ADragMeasuresFromItsStartAndAReleaseKeepsTheLastDirection) {
    InputSystem input;
    input.ReadInput({.touches = {finger(0, {100, 100}, TouchPhase::Began)}});
    input.ReadInput({.touches = {finger(0, {130, 60}, TouchPhase::Moved)}});
    // The drag runs from the first touch at {100, 100} to {130, 60}: 130 - 100 = 30 and 60 - 100 =
    // -40.
    EXPECT_EQ(input.TouchInfo().Direction, glm::vec3(30, -40, 0));
    input.ReadInput({.touches = {finger(0, {130, 60}, TouchPhase::Stationary)}});
    EXPECT_EQ(input.TouchInfo().Phase, TouchPhase::Stationary);
    // The finger lifts far away at {500, 500}. A direction measured again here would be {400,
    // 400}, so the old value shows that the release position is left out.
    input.ReadInput({.touches = {finger(0, {500, 500}, TouchPhase::Ended)}});
    EXPECT_EQ(input.TouchInfo().Phase, TouchPhase::Ended);
    EXPECT_EQ(input.TouchInfo().Direction, glm::vec3(30, -40, 0));
}

// These tests enter at different depths: MoveJoystick() and Player::Move() directly,
// LevelManager::HandleInput() with hand-made frames, and the engine's own pointer input.
class JoystickTest : public TownTest {};

TEST_F(JoystickTest, ShortDragsDeflectInProportionAndLongOnesPinTheKnobToTheRing) {
    loadTown();
    LevelManager* lm = engine->findObjectOfType<LevelManager>();
    ASSERT_TRUE(lm && lm->_joystick);
    Joystick& stick = *lm->_joystick;
    ASSERT_EQ(stick._joystick.size(), 2u);
    // The drags below are multiples of the ring's radius, so the expected deflections hold at
    // whatever size the layout gives it.
    const float r = stick._radius;
    ASSERT_GT(r, 10.0f);
    struct Case {
        glm::vec3 drag;
        glm::vec3 deflection;
    };
    // A drag within the radius is divided by it; a longer one keeps its direction and gets length
    // 1. {2r, 2r} is about 2.83r long, which gives 0.7071 on both axes. A zero drag must give
    // zero, so it cannot be divided by its own length.
    const Case cases[] = {
        {{0.5f * r, 0, 0}, {0.5f, 0, 0}},
        {{0, -0.25f * r, 0}, {0, -0.25f, 0}},
        {{r, 0, 0}, {1, 0, 0}},
        {{3 * r, 0, 0}, {1, 0, 0}},
        {{2 * r, 2 * r, 0}, {0.70710678f, 0.70710678f, 0}},
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec3 d = stick.MoveJoystick(c.drag);
        EXPECT_NEAR(d.x, c.deflection.x, 1e-5f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(d.y, c.deflection.y, 1e-5f) << c.drag.x << "," << c.drag.y;
        EXPECT_LE(glm::length(d), 1.0f + 1e-5f);
    }
}

TEST_F(JoystickTest, ACancelledTouchLeavesTheJoystickWhereItWasUntilTheNextTouch) {
    loadTown();
    LevelManager* lm = engine->findObjectOfType<LevelManager>();
    ASSERT_TRUE(lm);
    Joystick& stick = *lm->_joystick;
    lm->setEnabled(false);  // the test feeds its frames itself
    lm->HandleInput({.touches = {finger(0, {200, 300}, TouchPhase::Began)}});
    EXPECT_TRUE(stick._joystick[0]->enabled());
    lm->HandleInput({.touches = {finger(0, {260, 300}, TouchPhase::Canceled)}});
    // A frame with no pointer also reads as Canceled, so two cancelled frames in a row leave the
    // joystick shown; the Ended frame below is what hides it.
    lm->HandleInput({});
    EXPECT_TRUE(stick._joystick[0]->enabled()) << "a cancel hides nothing";
    lm->HandleInput({.touches = {finger(0, {260, 300}, TouchPhase::Ended)}});
    EXPECT_FALSE(stick._joystick[0]->enabled());
}

TEST_F(JoystickTest, AFullScreenAdCancelsTheTownsTouchesUnderIt) {
    loadTown();
    Player* player = Player::Instance;
    ASSERT_TRUE(player);
    AdScreen& ads = engine->system<Services>()->adScreen();
    const glm::vec2 start(0.5f * static_cast<float>(engine->screen().width),
                          0.3f * static_cast<float>(engine->screen().height));
    // A drag to the right held for a second; answers how far the player went.
    auto drag = [&] {
        const glm::vec3 before = player->transform().position();
        engine->input().pointerDown(0, start);
        // The tick between press and move lets the town see the touch begin at start before it is
        // dragged; the one after pointerUp handles the release, so the next drag begins afresh.
        engine->tick(1.0f / 60.0f);
        engine->input().pointerMove(0, start + glm::vec2(200.0f, 0.0f));
        run(1.0f);
        engine->input().pointerUp(0, start + glm::vec2(200.0f, 0.0f));
        engine->tick(1.0f / 60.0f);
        return glm::length(player->transform().position() - before);
    };
    // The ad lasts 5 seconds and the drag a little over 1, so the ad covers the whole drag until
    // finish() ends it.
    ASSERT_TRUE(ads.show({.sdk = "test", .format = AdFormat::Interstitial, .seconds = 5.0f}));
    EXPECT_LT(drag(), 0.01f) << "the player walked under the ad";
    EXPECT_FALSE(engine->findObjectOfType<LevelManager>()->_joystick->_joystick[0]->enabled())
        << "no joystick over the ad";
    ads.finish();
    // Without this second drag, a player who could not move at all would pass the check made under
    // the ad.
    EXPECT_GT(drag(), 1.0f) << "the same drag walks once the ad is closed";
}

TEST_F(JoystickTest, TheEdgeOfTheRingRunsAndLessWalks) {
    loadTown();
    Player* player = Player::Instance;
    ASSERT_TRUE(player);
    struct Case {
        glm::vec3 deflection;
        bool running, walking;
    };
    // The length decides, not one axis: {0.6, 0.8} has length 1 and runs. The walking case comes
    // last on the same player, so it also shows that isRunning is cleared again.
    const Case cases[] = {
        {{1, 0, 0}, true, false}, {{0.6f, 0.8f, 0}, true, false}, {{0.5f, 0, 0}, false, true}};
    for (const Case& c : cases) {
        player->Move(c.deflection);
        EXPECT_EQ(player->_animator->getBool("isRunning"), c.running) << c.deflection.x;
        EXPECT_EQ(player->_animator->getBool("isWalking"), c.walking) << c.deflection.x;
        EXPECT_EQ(player->_state, Player::PlayerState::Moving);
    }
}

}  // namespace
}  // namespace mr::towntest
