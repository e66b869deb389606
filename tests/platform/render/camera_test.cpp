// Camera maths without a window: screen, viewport and world points, rays, and which camera is main.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace mr {
namespace {

// Checks a camera's projection maths by sending points from world to screen and viewport space and
// back, then comparing the results within a tolerance. Each test builds its own engine, so no
// state passes from one to the next, and makeCamera places a tagged camera in it. The helper below
// compares one axis at a time and does not stop on a mismatch, so a single run can report all
// three axes with the label of the failing case.
void expectVec(glm::vec3 got, glm::vec3 want, float tol, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

// The tag is what lets Camera::main find this camera; one added without it is passed over.
Camera& makeCamera(Engine& engine, glm::vec3 position, glm::vec3 euler) {
    GameObject& o = engine.createObject("Main Camera");
    o.setTag(kMainCameraTag);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
}

struct ScreenCase {
    int width, height;
    bool orthographic;
    glm::vec4 rect;
};

TEST(RenderCamera, WorldScreenRoundTripsAtSeveralScreenSizes) {
    const ScreenCase cases[] = {
        {540, 960, false, {0, 0, 1, 1}},   {1080, 1920, false, {0, 0, 1, 1}},
        {1920, 1080, false, {0, 0, 1, 1}}, {320, 240, false, {0.25f, 0.5f, 0.5f, 0.5f}},
        {540, 960, true, {0, 0, 1, 1}},    {800, 600, true, {0.1f, 0, 0.8f, 1}},
    };
    const glm::vec3 points[] = {{0, 0, 10}, {3, -2, 25}, {-7, 4, 60}, {0.5f, 0.25f, 1.0f}};
    for (const ScreenCase& c : cases) {
        Engine engine(EngineConfig{.screenWidth = c.width, .screenHeight = c.height});
        Camera& cam = makeCamera(engine, {2, 3, -4}, {10, 20, 0});
        cam.orthographic = c.orthographic;
        cam.rect = c.rect;
        for (glm::vec3 local : points) {
            // The points are given in camera space, so local.z is the depth expected back even
            // though the camera is moved and turned.
            const glm::vec3 world = cam.transform().transformPoint(local);
            const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                                     (c.orthographic ? " ortho" : " persp");
            const glm::vec3 screen = cam.worldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f) << what << ": z is the distance in front";
            // The tolerance grows with depth because in a perspective view the same pixel error
            // covers more world space further away: 0.002 at z 1, 0.12 at z 60.
            expectVec(cam.screenToWorldPoint(screen), world, 2e-3f * local.z, what + " screen");
            const glm::vec3 viewport = cam.worldToViewportPoint(world);
            expectVec(cam.viewportToWorldPoint(viewport), world, 2e-3f * local.z, what + " viewport");
            expectVec(cam.viewportToScreenPoint(viewport), screen, 1e-2f, what + " viewport to screen");
            // The ray through the screen point passes through the world point.
            const Ray ray = cam.screenPointToRay(glm::vec2(screen));
            // Distance along the ray to the spot nearest the world point. This holds only for a
            // unit direction, which is checked below.
            const float along = glm::dot(world - ray.origin, ray.direction);
            expectVec(ray.getPoint(along), world, 5e-3f * local.z, what + " ray");
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        }
    }
}

TEST(RenderCamera, LeftHandedAxesLandWhereTheyShould) {
    Engine engine(EngineConfig{.screenWidth = 540, .screenHeight = 960});
    Camera& cam = makeCamera(engine, {0, 0, 0}, {0, 0, 0});
    const glm::vec3 centre = cam.worldToScreenPoint({0, 0, 5});
    expectVec(centre, {270, 480, 5}, 1e-3f, "straight ahead is the middle");
    EXPECT_GT(cam.worldToScreenPoint({1, 0, 5}).x, 270.0f) << "+X is to the right";
    EXPECT_GT(cam.worldToScreenPoint({0, 1, 5}).y, 480.0f) << "+Y is up (screen origin bottom-left)";
    EXPECT_LT(cam.worldToScreenPoint({0, 0, -5}).z, 0.0f) << "behind the camera";
    // The top edge of the view sits at half the vertical field of view.
    const float topAt5 = 5.0f * std::tan(glm::radians(30.0f));
    // Half of a 60 degree view is 30, so at depth 5 the edge is 5 * 0.577 = 2.887 up and must land
    // on viewport y 1.
    EXPECT_NEAR(cam.worldToViewportPoint({0, topAt5, 5}).y, 1.0f, 1e-4f);
    const Ray ray = cam.screenPointToRay({270, 480});
    expectVec(ray.direction, {0, 0, 1}, 1e-5f, "centre ray looks forward");
    expectVec(ray.origin, {0, 0, cam.nearClipPlane}, 1e-4f, "ray starts on the near plane");

    cam.transform().setEulerAngles({0, 90, 0});  // now looking along +X
    EXPECT_NEAR(cam.worldToScreenPoint({5, 0, 0}).x, 270.0f, 1e-3f);
    EXPECT_LT(cam.worldToScreenPoint({5, 0, 1}).x, 270.0f) << "+Z is on the left when facing +X";
}

TEST(RenderCamera, MainIsTheFirstActiveTaggedCamera) {
    Engine engine;
    EXPECT_EQ(Camera::main(engine), nullptr);
    GameObject& untagged = engine.createObject("Other");
    untagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), nullptr);
    Camera& first = makeCamera(engine, {}, {});
    Camera& second = makeCamera(engine, {}, {});
    EXPECT_EQ(Camera::main(engine), &first);
    // Deactivating the object and disabling the component each take a camera out of the search,
    // which then falls to the next candidate or to null.
    first.gameObject().setActive(false);
    EXPECT_EQ(Camera::main(engine), &second);
    second.setEnabled(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
    first.gameObject().setActive(true);
    EXPECT_EQ(Camera::main(engine), &first);
    first.gameObject().destroy();
    // The destroyed camera is expected to be gone once a tick has run, and its reference is not
    // used again.
    engine.tick(0.0f);
    EXPECT_EQ(Camera::main(engine), nullptr);
}

}  // namespace
}  // namespace mr
