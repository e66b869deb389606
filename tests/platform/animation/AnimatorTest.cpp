/*
 * Drives an Animator through engine frames and checks the state it reports together with the pose
 * it gives its object. Each test gets a fresh engine, model and animator from the fixture,
 * registers clips by name and length, then sets the trigger or bool of the same name. A parameter
 * takes effect on a later frame, so the tests tick or advance the engine before they read the
 * state or the transform.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace mr {
namespace {

struct AnimatorFixture : ::testing::Test {
    Engine engine;
    // Members are initialised in the order they are declared: the model needs the engine and the
    // animator needs the model, so these lines cannot change places.
    GameObject& model = engine.createObject("Model");
    Animator& anim = model.addComponent<Animator>();
};

// Adding a name twice is allowed and the later length wins, 0.25 over 0.5. An unknown name gives a
// negative length, which no real clip can have.
TEST_F(AnimatorFixture, ClipLengthIsTheLastClipOfThatName) {
    anim.addClip("ReverseTransition", 0.5f);
    anim.addClip("ReverseTransition", 0.25f);
    EXPECT_FLOAT_EQ(anim.clipLength("ReverseTransition"), 0.25f);
    EXPECT_LT(anim.clipLength("Missing"), 0.0f);
    EXPECT_FALSE(anim.hasClip("Missing"));
}

TEST_F(AnimatorFixture, TriggerPlaysItsClipOnceAndShrinks) {
    anim.addClip("ReverseTransition", 0.5f, ClipMotion::Shrink);
    anim.setTrigger("ReverseTransition");
    EXPECT_TRUE(anim.isTriggerSet("ReverseTransition"));
    // The trigger stays set until a frame takes it. That frame starts the clip and clears the
    // trigger.
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(anim.currentState(), "ReverseTransition");
    EXPECT_FALSE(anim.isTriggerSet("ReverseTransition"));
    engine.advance(0.25f);
    // Half of the 0.5 s clip has run, so the scale is near 1 - 0.25 / 0.5 = 0.5. The earlier tick
    // could add one frame, about 0.03, which the tolerance allows.
    EXPECT_NEAR(model.transform().localScale().x, 0.5f, 0.05f);
    engine.advance(0.3f);
    EXPECT_EQ(anim.currentState(), Animator::kRestState);
    EXPECT_EQ(anim.triggerCount("ReverseTransition"), 1);
}

TEST_F(AnimatorFixture, BoolHoldsItsClipAndLeans) {
    anim.addClip("IsClimb", 0.5f, ClipMotion::Lean);
    anim.setBool("IsClimb", true);
    engine.advance(0.5f);
    EXPECT_EQ(anim.currentState(), "IsClimb");
    // A dot product below 0.95 means the model's up axis is tilted by more than about 18 degrees.
    EXPECT_LT(glm::dot(model.transform().up(), glm::vec3(0, 1, 0)), 0.95f);
    anim.setBool("IsClimb", false);
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(anim.currentState(), Animator::kRestState);
    EXPECT_NEAR(glm::dot(model.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
}

TEST_F(AnimatorFixture, ReactivationRestoresTheRestPose) {
    anim.addClip("ReverseTransition", 0.2f, ClipMotion::Shrink);
    anim.setTrigger("ReverseTransition");
    engine.advance(0.3f);
    model.setActive(false);
    model.setActive(true);
    EXPECT_FLOAT_EQ(model.transform().localScale().x, 1.0f);
    EXPECT_EQ(anim.currentState(), Animator::kRestState);
}

TEST_F(AnimatorFixture, ParametersOfEachKind) {
    anim.setFloat("Speed", 2.5f);
    anim.setInteger("Lane", 3);
    EXPECT_FLOAT_EQ(anim.getFloat("Speed"), 2.5f);
    EXPECT_EQ(anim.getInteger("Lane"), 3);
    EXPECT_FALSE(anim.getBool("Unset"));
    anim.setTrigger("Attack");
    anim.resetTrigger("Attack");
    EXPECT_FALSE(anim.isTriggerSet("Attack"));
}

}  // namespace
}  // namespace mr
