// Draws small scenes into an offscreen window and reads the pixels back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDemo.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneManager.h"
#include "tests/platform/render/offscreen.h"

namespace mr {
namespace {

using test::Offscreen;

const glm::vec4 kSky = colorFromHex(0x80C8F0);
const glm::vec4 kFog = colorFromHex(0xC0E987);
const glm::vec4 kRed = colorFromHex(0xE03020);

glm::ivec3 rgbAt(const Image& img, glm::vec2 screen) {
    // Screen points are bottom-left based; image rows are top first.
    const int x = std::clamp(static_cast<int>(screen.x), 0, img.width - 1);
    const int y = std::clamp(img.height - 1 - static_cast<int>(screen.y), 0, img.height - 1);
    const uint32_t p = img.pixel(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)};
}

glm::ivec3 bytes(glm::vec4 c) {
    return glm::ivec3(glm::round(glm::vec3(c) * 255.0f));
}

void expectNear(glm::ivec3 got, glm::ivec3 want, int tolerance, const char* what) {
    EXPECT_LE(std::abs(got.r - want.r), tolerance)
        << what << ": got " << got.r << "," << got.g << "," << got.b;
    EXPECT_LE(std::abs(got.g - want.g), tolerance)
        << what << ": got " << got.r << "," << got.g << "," << got.b;
    EXPECT_LE(std::abs(got.b - want.b), tolerance)
        << what << ": got " << got.r << "," << got.g << "," << got.b;
}

Camera& addCamera(Engine& engine, glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
    GameObject& o = engine.createObject("Main Camera");
    o.setTag(kMainCameraTag);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    Camera& cam = o.addComponent<Camera>();
    cam.clearColor = kSky;
    cam.farClipPlane = 500.0f;
    return cam;
}

MeshRenderer& addBox(Engine& engine, const char* name, glm::vec3 position, glm::vec3 scale, glm::vec4 color,
                     bool unlit = false) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    o.transform().setLocalScale(scale);
    auto material = makeMaterial(color, name);
    material->unlit = unlit;
    return o.addComponent<MeshRenderer>(MeshFactory::box(), material);
}

// Desktop GL here; phones get GLES 3.0, where the same shaders must compile and draw the same.
class RenderOffscreenDialect : public ::testing::TestWithParam<bool> {};

TEST_P(RenderOffscreenDialect, SkyFogAndNearColours) {
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 96, 160, GetParam());
    RenderSettings& rs = RenderSettings::of(engine);
    rs.fog = true;
    rs.fogColor = kFog;
    rs.fogStart = 20.0f;
    rs.fogEnd = 60.0f;
    Camera& cam = addCamera(engine, {0, 1, -5});
    // Unlit so the expected colours are exact: near is untouched by fog, far is all fog.
    addBox(engine, "Near", {1.5f, 1, 0}, {1, 1, 1}, kRed, true);
    addBox(engine, "Far", {0, 1, 150}, {40, 40, 1}, colorFromHex(0x2040A0), true);
    engine.tick(1.0f / 60.0f);

    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, engine.screen().width);
    const glm::vec3 nearPoint = cam.worldToScreenPoint({1.5f, 1, -0.5f});
    expectNear(rgbAt(*img, nearPoint), bytes(kRed), 3, "near box");
    const glm::vec3 farPoint = cam.worldToScreenPoint({0, 1, 149.5f});
    expectNear(rgbAt(*img, farPoint), bytes(kFog), 3, "far wall in fog");
    // The far wall covers the middle of the view, not its top corners: those show the sky.
    expectNear(rgbAt(*img, {1, static_cast<float>(img->height - 2)}), bytes(kSky), 2, "sky");
    EXPECT_GE(off.renderer->stats().meshInstances, 2);
}

INSTANTIATE_TEST_SUITE_P(RenderOffscreen, RenderOffscreenDialect, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles300" : "Desktop330"; });

// A program is linked when a frame first needs it (the game's first frame is all overlay), and the
// rest on the frames after: whatever a scene's first frames lacked still draws when it appears.
TEST(RenderOffscreen, WhatTheFirstFramesLackDrawsOnTheFrameItAppears) {
    const struct {
        const char* name;
        bool firstHasGlass;  // a see-through box alone: meshes drawn, none of them opaque
        int framesBefore;
    } cases[] = {{"sky only, then a box", false, 1},
                 {"glass only, then a box", true, 1},
                 {"sky for a while, then a box", false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Offscreen off;
        MR_OPEN_OFFSCREEN(off, engine, 96, 160);
        Camera& cam = addCamera(engine, {0, 1, -5});
        if (c.firstHasGlass)
            addBox(engine, "Glass", {-1.5f, 1, 0}, {1, 1, 1}, {0.1f, 0.2f, 0.9f, 0.5f}, true);
        for (int i = 0; i < c.framesBefore; ++i) {
            engine.tick(1.0f / 60.0f);
            ASSERT_TRUE(off.renderer->drawFrame());
        }
        auto before = off.renderer->captureFrame();
        ASSERT_TRUE(before);
        if (c.firstHasGlass) {
            const glm::ivec3 glass = rgbAt(*before, cam.worldToScreenPoint({-1.5f, 1, -0.5f}));
            EXPECT_GT(glass.b, glass.r + 40) << "the glass box tints the sky blue";
        }
        MeshRenderer& box = addBox(engine, "Box", {1.5f, 1, 0}, {1, 1, 1}, kRed, true);
        box.castBlobShadow = true;
        engine.tick(1.0f / 60.0f);
        auto after = off.renderer->captureFrame();
        ASSERT_TRUE(after);
        expectNear(rgbAt(*after, cam.worldToScreenPoint({1.5f, 1, -0.5f})), bytes(kRed), 3, "box");
        expectNear(rgbAt(*after, {1, static_cast<float>(after->height - 2)}), bytes(kSky), 2, "sky");
    }
}

// Where the driver is worth it the frame goes through a multisampled target of the renderer's own:
// the picture in the window is the same, its edges smoothed, and a resize makes a new target.
TEST(RenderOffscreen, MultisampledTargetResolvesIntoTheWindow) {
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 96, 160);
    Camera& cam = addCamera(engine, {0, 1, -5});
    addBox(engine, "Near", {0, 1, 0}, {1, 1, 1}, kRed, true);
    engine.tick(1.0f / 60.0f);
    auto plain = off.renderer->captureFrame();
    ASSERT_TRUE(plain);
    off.renderer->setSamples(4);
    for (int height : {160, 120}) {
        engine.screen().height = height;
        auto img = off.renderer->captureFrame();
        ASSERT_TRUE(img);
        ASSERT_EQ(img->height, height);
        const glm::vec3 centre = cam.worldToScreenPoint({0, 1, -0.5f});
        expectNear(rgbAt(*img, centre), bytes(kRed), 3, "box through the multisampled target");
        expectNear(rgbAt(*img, {1, static_cast<float>(height - 2)}), bytes(kSky), 2, "sky");
    }
    EXPECT_EQ(off.renderer->samples(), 4);
}

TEST(RenderOffscreen, LightShadesFacesAndFogBlendsHalfway) {
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 96, 160);
    RenderSettings& rs = RenderSettings::of(engine);
    rs.ambientColor = {0.3f, 0.3f, 0.3f, 1.0f};
    GameObject& sun = engine.createObject("Sun");
    sun.transform().setEulerAngles({0, 0, 0});  // shines along +Z, into the faces that look at the camera
    sun.addComponent<Light>().color = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    Camera& cam = addCamera(engine, {0, 0, -6});
    addBox(engine, "Lit", {0, 0, 0}, {2, 2, 2}, glm::vec4(1.0f));
    engine.tick(1.0f / 60.0f);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    // The face towards the camera gets ambient + full light: 0.3 + 0.5.
    expectNear(rgbAt(*img, cam.worldToScreenPoint({0, 0, -1})), glm::ivec3(204), 3, "lit face");
    // Mirrored by a negative scale, the box still shows its outside, not the inside of its far face.
    GameObject& lit = *engine.find("Lit");
    lit.transform().setLocalScale({-2, 2, 2});
    img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    expectNear(rgbAt(*img, cam.worldToScreenPoint({0, 0, -1})), glm::ivec3(204), 3, "mirrored box");
    lit.transform().setLocalScale({2, 2, 2});

    rs.fog = true;
    rs.fogColor = glm::vec4(0, 0, 0, 1);
    rs.fogStart = 0.0f;
    rs.fogEnd = 10.0f;  // the face is 5 units away: half fogged
    img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    expectNear(rgbAt(*img, cam.worldToScreenPoint({0, 0, -1})), glm::ivec3(102), 4, "half-fogged face");
}

TEST(RenderOffscreen, CullingMaskViewportAndDisabledRenderers) {
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 100, 100);
    Camera& cam = addCamera(engine, {0, 0, -5});
    cam.rect = {0.0f, 0.0f, 0.5f, 1.0f};  // left half only
    cam.cullingMask = ~layerBit(kUILayer);
    MeshRenderer& hidden = addBox(engine, "OtherLayer", {0, 0, 0}, {3, 3, 1}, kRed, true);
    hidden.gameObject().setLayer(kUILayer);
    MeshRenderer& shown = addBox(engine, "Shown", {0, 0, 0}, {1, 1, 1}, colorFromHex(0x20C040), true);
    // A mesh whose indices run past its vertices is refused with a log line, not read out of bounds.
    auto broken = std::make_shared<Mesh>(*MeshFactory::box());
    broken->name = "Broken";
    broken->indices.push_back(9999);
    broken->markChanged();
    engine.createObject("Broken").addComponent<MeshRenderer>(broken, makeMaterial(kRed));
    std::vector<std::string> logged;
    setLogSink([&](LogLevel, const std::string& line) { logged.push_back(line); });
    engine.tick(1.0f / 60.0f);
    setLogSink({});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("'Broken'"), std::string::npos) << logged[0];
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    const glm::vec3 center = cam.worldToScreenPoint({0, 0, -0.5f});
    EXPECT_NEAR(center.x, 25.0f, 0.5f);
    expectNear(rgbAt(*img, center), bytes(colorFromHex(0x20C040)), 3, "box on a visible layer");
    expectNear(rgbAt(*img, center + glm::vec3(0, 20, 0)), bytes(kSky), 3, "layer outside the mask");
    // Outside the camera's rect nothing clears or draws: the frame's first clear is black.
    expectNear(rgbAt(*img, {75, 50}), glm::ivec3(0), 0, "outside the viewport");

    shown.setEnabled(false);
    img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    expectNear(rgbAt(*img, center), bytes(kSky), 3, "disabled renderer");
}

TEST(RenderOffscreen, OverlayDrawsOverTheSceneWithClipAndTexture) {
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 64, 64);
    addCamera(engine, {0, 0, -5});
    addBox(engine, "Box", {0, 0, 0}, {10, 10, 1}, kRed, true);
    Image checker(2, 1);
    checker.setPixel(0, 0, 0x0000FFFFu);  // blue, opaque
    checker.setPixel(1, 0, 0xFFFFFF00u);  // transparent
    DrawList2D list;
    auto quad = [&](glm::vec2 lo, glm::vec2 hi, glm::vec4 color, glm::vec2 uvLo, glm::vec2 uvHi) {
        const auto first = static_cast<uint32_t>(list.vertices.size());
        const Vertex2D a{lo, uvLo, color}, b{{hi.x, lo.y}, {uvHi.x, uvLo.y}, color}, c{hi, uvHi, color},
            d{{lo.x, hi.y}, {uvLo.x, uvHi.y}, color};
        list.vertices.insert(list.vertices.end(), {a, b, c, a, c, d});
        return DrawCommand2D{.firstVertex = first, .vertexCount = 6};
    };
    // A half-transparent white square, clipped to its lower half.
    DrawCommand2D clipped = quad({0, 0}, {32, 32}, {1, 1, 1, 0.5f}, {0, 0}, {0, 0});
    clipped.clip = true;
    clipped.clipMin = {0, 0};
    clipped.clipMax = {32, 16};
    list.commands.push_back(clipped);
    // A textured strip: left half of the texture (blue), right half transparent.
    DrawCommand2D textured = quad({32, 40}, {64, 56}, glm::vec4(1.0f), {0, 0}, {1, 1});
    textured.texture = &checker;
    list.commands.push_back(textured);
    // A bad command is skipped, not drawn from stray memory.
    list.commands.push_back(DrawCommand2D{.firstVertex = 100, .vertexCount = 6});

    engine.tick(1.0f / 60.0f);
    off.renderer->submitOverlay(list);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    const glm::ivec3 red = bytes(kRed);
    expectNear(rgbAt(*img, {8, 8}), (red + glm::ivec3(255)) / 2, 3, "blended overlay");
    expectNear(rgbAt(*img, {8, 24}), red, 3, "clipped away");
    expectNear(rgbAt(*img, {34, 48}), glm::ivec3(0, 0, 255), 3, "opaque texel");
    expectNear(rgbAt(*img, {58, 48}), red, 3, "transparent texel");
    EXPECT_EQ(off.renderer->stats().overlayCommands, 2);

    // A camera marked overUi draws on top of the interface, as a model viewer in a panel does.
    Camera& main = *Camera::main(engine);
    MeshRenderer& model =
        addBox(engine, "Model", {0.35f, 1.3f, 0}, {0.6f, 0.6f, 0.6f}, colorFromHex(0x00FF00), true);
    model.gameObject().setLayer(kUILayer);
    const glm::vec3 modelPoint = main.worldToScreenPoint({0.35f, 1.3f, -0.3f});
    img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    expectNear(rgbAt(*img, modelPoint), glm::ivec3(0, 0, 255), 3, "the overlay covers the model");
    Camera& viewer = addCamera(engine, {0, 0, -5});
    viewer.gameObject().setTag(kUntagged);
    viewer.overUi = true;
    viewer.clearFlags = ClearFlags::DepthOnly;
    viewer.depth = -1.0f;  // a lower depth than the main camera, and still drawn after the overlay
    viewer.cullingMask = layerBit(kUILayer);
    img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    expectNear(rgbAt(*img, modelPoint), glm::ivec3(0, 255, 0), 3, "model over the overlay");
    expectNear(rgbAt(*img, {8, 8}), (red + glm::ivec3(255)) / 2, 3, "overlay beside the model");
    viewer.gameObject().setActive(false);

    // Overlays belong to one frame: the next frame starts without them.
    engine.tick(1.0f / 60.0f);
    img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    expectNear(rgbAt(*img, {8, 8}), red, 3, "overlay of the previous frame");
}

TEST(RenderOffscreen, MeshTexturesAreUprightAndTransparentMaterialsBlend) {
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 64, 64);
    Camera& cam = addCamera(engine, {0, 0, -5});
    // A sign: its image's top row is red and its bottom row blue, as the picture is drawn.
    auto picture = std::make_shared<Image>(1, 4);
    for (int y = 0; y < 4; ++y) picture->setPixel(0, y, y < 2 ? 0xFF0000FFu : 0x0000FFFFu);
    auto signMaterial = makeMaterial(glm::vec4(1.0f), "Sign");
    signMaterial->texture = picture;
    signMaterial->unlit = true;
    GameObject& sign = engine.createObject("Sign");
    sign.transform().setLocalScale({4, 4, 1});
    sign.addComponent<MeshRenderer>(MeshFactory::quad(), signMaterial);
    // Half-transparent white glass in front of the sign's right half.
    MeshRenderer& glass = addBox(engine, "Glass", {1.5f, 0, -1}, {1, 4, 0.1f}, {1, 1, 1, 0.5f}, true);
    engine.tick(1.0f / 60.0f);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    expectNear(rgbAt(*img, cam.worldToScreenPoint({-1.0f, 1.5f, 0})), {255, 0, 0}, 3, "top of the sign");
    expectNear(rgbAt(*img, cam.worldToScreenPoint({-1.0f, -1.5f, 0})), {0, 0, 255}, 3, "bottom of the sign");
    expectNear(rgbAt(*img, cam.worldToScreenPoint({1.5f, 1.5f, 0})), {255, 128, 128}, 3, "red behind glass");

    // Pixels changed in place show once the version moves on.
    picture->setPixel(0, 0, 0x00FF00FFu);
    picture->setPixel(0, 1, 0x00FF00FFu);
    signMaterial->textureVersion++;
    glass.setEnabled(false);
    img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    expectNear(rgbAt(*img, cam.worldToScreenPoint({-1.0f, 1.5f, 0})), {0, 255, 0}, 3, "re-uploaded texture");

    // A new picture of the same size and version, most often where the freed one lay in memory.
    signMaterial->texture.reset();
    picture.reset();
    picture = std::make_shared<Image>(1, 4);
    for (int y = 0; y < 4; ++y) picture->setPixel(0, y, 0xFFFF00FFu);
    signMaterial->texture = picture;
    img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    expectNear(rgbAt(*img, cam.worldToScreenPoint({-1.0f, 1.5f, 0})), {255, 255, 0}, 3, "a new picture");
}

TEST(RenderOffscreen, PiecesDifferingOnlyInColourShareOneDraw) {
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 96, 64);
    Camera& cam = addCamera(engine, {0, 0, -6});
    const glm::vec4 colors[] = {colorFromHex(0xFF0000), colorFromHex(0x00FF00), colorFromHex(0x0000FF)};
    for (int i = 0; i < 3; ++i) {
        GameObject& o = engine.createObject("Piece");
        o.transform().setPosition({static_cast<float>(i - 1) * 2.0f, 0, 0});
        auto material = makeMaterial(colors[i]);
        material->unlit = true;
        // A fresh but equal mesh and a material of its own each, as track builders make them.
        o.addComponent<MeshRenderer>(MeshFactory::box(), material);
    }
    MeshRenderer& ball = addBox(engine, "Ball", {0, 2, 0}, {1, 1, 1}, kRed, true);
    ball.setMesh(MeshFactory::sphere());
    engine.tick(1.0f / 60.0f);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    EXPECT_EQ(off.renderer->stats().drawCalls, 2) << "one for the boxes, one for the ball";
    for (int i = 0; i < 3; ++i)
        expectNear(rgbAt(*img, cam.worldToScreenPoint({static_cast<float>(i - 1) * 2.0f, 0, -0.5f})),
                   bytes(colors[i]), 2, "each piece keeps its colour");
}

TEST(RenderOffscreen, ParticlesAndBlobShadowsDraw) {
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 80, 80);
    Camera& cam = addCamera(engine, {0, 4, -6}, {35, 0, 0});
    addBox(engine, "Ground", {0, -0.5f, 0}, {20, 1, 20}, glm::vec4(1.0f), true);
    MeshRenderer& caster = addBox(engine, "Caster", {3, 0.5f, 0}, {1, 1, 1}, kRed, true);
    caster.castBlobShadow = true;
    caster.blobShadowRadius = 1.0f;
    GameObject& fx = engine.createObject("Sparks");
    fx.transform().setPosition({-2, 1, 0});
    auto& ps = fx.addComponent<ParticleSystem>();
    ps.burstCount = 200;
    ps.emissionRate = 0.0f;
    ps.startSpeed = 0.0f;
    ps.speedVariation = 0.0f;
    ps.startSize = 1.5f;
    ps.startColor = ps.endColor = glm::vec4(0, 0, 1, 1);
    ps.startLifetime = 5.0f;
    engine.tick(1.0f / 60.0f);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    const glm::ivec3 particle = rgbAt(*img, cam.worldToScreenPoint({-2, 1, 0}));
    EXPECT_LT(particle.r, 60);
    EXPECT_GT(particle.b, 200);
    // The ground under the caster is darkened by its shadow, and plain white beside it.
    const glm::ivec3 shadow = rgbAt(*img, cam.worldToScreenPoint({3, 0.02f, -0.7f}));
    EXPECT_LT(shadow.g, 220);
    expectNear(rgbAt(*img, cam.worldToScreenPoint({0.5f, 0, -2})), glm::ivec3(255), 2, "open ground");
    EXPECT_EQ(off.renderer->stats().particles, 200);
}

TEST(RenderOffscreen, ScreenshotIsUprightAndZeroSizeSkips) {
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 40, 60);
    addCamera(engine, {0, 0, -5});
    // A red floor in the lower part of the view: the PNG's bottom rows are red, its top rows sky.
    addBox(engine, "Floor", {0, -3, 5}, {50, 1, 50}, kRed, true);
    engine.tick(1.0f / 60.0f);
    const auto path = std::filesystem::temp_directory_path() / "mr_render_screenshot_test.png";
    ASSERT_TRUE(off.renderer->screenshot(path.string()));
    auto png = loadPng(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->pixel(20, png->height - 1), 0xE03020FFu);
    EXPECT_EQ(png->pixel(20, 0), 0x80C8F0FFu);

    engine.screen().width = 0;
    EXPECT_FALSE(off.renderer->drawFrame());
    EXPECT_TRUE(off.renderer->stats().skipped);
    engine.tick(1.0f / 60.0f);  // the frame loop goes on without drawing
    engine.screen().width = 40;
    // A lost context: nothing is drawn until a fresh one is made, then every GL object is rebuilt.
    off.window->swap();  // leaves a frame in flight in the context about to go
    off.renderer->contextLost();
    EXPECT_FALSE(off.renderer->drawFrame());
    std::string error;
    ASSERT_TRUE(off.window->recreateContext(error)) << error;
    off.renderer->contextRestored();
    auto again = off.renderer->captureFrame();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pixel(20, again->height - 1), 0xE03020FFu);
    for (int i = 0; i < 2; ++i) off.window->swap();  // never waits on the old context's frame
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(RenderOffscreen, DemoSceneShowsSkyFogAndItsObjects) {
    Engine engine;
    Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 540, 960);
    registerRenderDemo(engine);
    engine.scenes().loadScene(kRenderDemoScene);
    engine.advance(1.0f);
    Camera* cam = Camera::main(engine);
    ASSERT_NE(cam, nullptr);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img);
    // MR_RENDER_DEMO_PNG=docs/render-demo.png keeps the picture for a look.
    if (const char* keep = std::getenv("MR_RENDER_DEMO_PNG")) {
        EXPECT_TRUE(savePng(*img, keep)) << keep;
    }
    expectNear(rgbAt(*img, {2, static_cast<float>(img->height - 2)}), bytes(cam->clearColor), 2, "sky");
    // Far down the road the ground has turned to fog.
    const glm::ivec3 horizon = rgbAt(*img, cam->worldToScreenPoint({0.0f, 0.1f, 150.0f}));
    expectNear(horizon, bytes(RenderSettings::of(engine).fogColor), 6, "road in the fog");
    const glm::ivec3 box = rgbAt(*img, cam->worldToScreenPoint({-2.7f, 0.55f, -1.45f}));
    EXPECT_GT(box.r, box.g + 60) << "the red box stands in front";
    EXPECT_GT(off.renderer->stats().particles, 30);
    EXPECT_LT(off.renderer->stats().drawCalls, 30) << "trees and primitives are batched by material";
}

}  // namespace
}  // namespace mr
