// Runs the physics playground headless: the racer must clear the obstacles by its probes, push
// the crate and keep to the track; where a GL context exists a screenshot is saved to look at.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/demo/PhysicsDemo.h"
#include "platform/scene/SceneManager.h"
#include "tests/platform/render/offscreen.h"

namespace mr {
namespace {

TEST(PhysicsDemo, RacerClearsTheTrackAndPushesTheCrate) {
    Engine engine;
    test::Offscreen off;
    const bool drawing = off.open(engine, 540, 960);
    registerPhysicsDemo(engine);
    engine.scenes().loadScene(kPhysicsDemoScene);
    engine.advance(5.4f);  // from z -12 over two obstacles, through the cash and into the crate
    GameObject* racer = engine.find("Racer");
    ASSERT_NE(racer, nullptr);
    const glm::vec3 at = racer->transform().position();
    EXPECT_GT(at.z, 15.0f) << "stuck behind an obstacle: the probes did not see it";
    EXPECT_GT(at.y, 0.3f) << "fell through the track";
    EXPECT_GT(engine.find("Crate")->transform().position().z, 18.5f) << "the racer pushes the crate";
    for (GameObject* ball : engine.findGameObjectsWithTag("Ball")) {
        EXPECT_LT(ball->transform().position().y, 3.9f) << "the balls fall onto the ramp";
        EXPECT_GT(ball->transform().position().y, 0.3f) << "and stay on the track";
    }
    if (drawing) {
        EXPECT_TRUE(off.renderer->screenshot("physics_demo.png"));
    }
}

}  // namespace
}  // namespace mr
