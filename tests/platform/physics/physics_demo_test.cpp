// Runs the physics playground headless: the racer must clear the obstacles by its probes, push
// the crate and keep to the track; where a GL context exists the picture shows the racer on the
// track under the sky, and is saved to look at.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/demo/PhysicsDemo.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/PixelChecks.h"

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
        auto picture = off.renderer->captureFrame();
        ASSERT_TRUE(picture);
        const Camera* camera = engine.find("Main Camera")->getComponent<Camera>();
        const std::optional<glm::ivec2> seen = test::pictureOf(*picture, *camera, at);
        ASSERT_TRUE(seen && test::insidePicture(*picture, *seen, 20)) << "the racer is out of the frame";
        // The purple box at its place, the track below it, the sky along the top.
        const test::PixelRect onRacer{seen->x - 8, seen->y - 8, 16, 16};
        EXPECT_GT(test::shareNear(*picture, onRacer, glm::vec3(0x9B, 0x5D, 0xE5) / 255.0f, 0.25f), 0.3f)
            << "the racer is not drawn at (" << seen->x << ", " << seen->y << ")";
        const glm::vec3 sky = glm::vec3(0x9E, 0xD8, 0xF5) / 255.0f;
        EXPECT_GT(test::shareNear(*picture, {0, 0, picture->width, 40}, sky, 0.1f), 0.9f) << "the sky";
        EXPECT_LT(test::shareNear(*picture, {seen->x - 10, seen->y + 30, 20, 20}, sky, 0.1f), 0.1f)
            << "the track under the racer";
        EXPECT_TRUE(off.renderer->screenshot("physics_demo.png"));
    }
}

}  // namespace
}  // namespace mr
