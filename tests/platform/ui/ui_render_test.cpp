// The UI drawn for real in an offscreen window: text pixels appear where the label is.
// MR_UI_SCREENSHOT=path saves the demo screen as a PNG for a look.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiBuild.h"
#include "platform/ui/UiDemo.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/PixelChecks.h"

namespace mr::ui {
namespace {

// Pixels of the capture inside a screen rectangle (bottom-left origin) that pass a test.
template <class Pred>
int countPixels(const mr::Image& img, const Rect& r, Pred pred) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
            const uint32_t p = img.pixel(x, img.height - 1 - y);
            if (pred(static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
                     static_cast<int>((p >> 8) & 0xFF)))
                ++n;
        }
    return n;
}

TEST(UiRender, PanelTextShowsUpInItsRectangle) {
    Engine engine;
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 540, 960);
    Canvas& canvas = createCanvas(engine);
    Image& panel = createImage(canvas.gameObject(), "Panel", {.size = {900, 600}},
                               {.color = rgb(0xFFFFFF), .cornerRadius = 40});
    Text& label = createText(
        panel.gameObject(), "Title", {.position = {0, 100}, .size = {800, 160}},
        {.text = "HELLO <color=red>RED</color>", .fontSize = 100, .color = {0, 0, 0, 1}, .bold = true});
    engine.tick(1.0f / 60.0f);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img.has_value());

    const Rect text = label.getComponent<RectTransform>()->worldRect();
    const int dark = countPixels(*img, text, [](int r, int g, int b) { return r < 80 && g < 80 && b < 80; });
    const int red = countPixels(*img, text, [](int r, int g, int b) { return r > 180 && g < 80 && b < 80; });
    EXPECT_GT(dark, 400) << "black glyph pixels of HELLO";
    EXPECT_GT(red, 150) << "the red word";
    // Below the label the panel is plain white, and outside it the screen is the camera-less black.
    const Rect below{{text.min.x, text.min.y - 120}, {text.max.x, text.min.y - 20}};
    EXPECT_EQ(countPixels(*img, below, [](int r, int g, int b) { return r < 240 || g < 240 || b < 240; }), 0);
    EXPECT_EQ(countPixels(*img, Rect{{0, 0}, {40, 40}}, [](int r, int g, int b) { return r + g + b > 30; }),
              0);
    EXPECT_LE(off.renderer->stats().overlayBatches, 2) << "panel and text share the atlas";
}

// A screen's outline reaches every label below it that has no shadow or outline of its own, and
// only labels: white letters on a white panel read by their dark edge.
TEST(UiRender, AScreensTextOutlineRingsItsLabelsOnly) {
    Engine engine;
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 540, 960);
    Canvas& canvas = createCanvas(engine);
    Image& panel =
        createImage(canvas.gameObject(), "Panel", {.size = {1000, 1400}}, {.color = rgb(0xFFFFFF)});
    auto& outline = panel.gameObject().addComponent<TextOutline>();
    outline.effectColor = {0, 0, 0.5f, 1};
    outline.width = 5;
    GameObject& group = createElement(panel.gameObject(), "Group", RectDef::fill());
    const TextDef white{.text = "READ ME", .fontSize = 100, .color = {1, 1, 1, 1}, .bold = true};
    Text& plain = createText(group, "Plain", {.position = {0, 400}, .size = {800, 160}}, white);
    TextDef own = white;
    own.shadowColor = {1, 0, 0, 1};
    Text& shadowed = createText(group, "Shadowed", {.position = {0, 0}, .size = {800, 160}}, own);
    Image& box =
        createImage(group, "Box", {.position = {0, -400}, .size = {300, 160}}, {.color = rgb(0xFFFFFF)});
    engine.tick(1.0f / 60.0f);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img.has_value());
    auto navy = [](int r, int g, int b) { return r < 60 && g < 60 && b > 90 && b < 170; };
    const auto rectOf = [](Graphic& g) { return g.getComponent<RectTransform>()->worldRect(); };
    EXPECT_GT(countPixels(*img, rectOf(plain), navy), 300) << "the plain label is ringed";
    EXPECT_EQ(countPixels(*img, rectOf(shadowed), navy), 0) << "a label's own shadow stands alone";
    EXPECT_GT(
        countPixels(*img, rectOf(shadowed), [](int r, int g, int b) { return r > 200 && g < 60 && b < 60; }),
        100);
    EXPECT_EQ(countPixels(*img, rectOf(box), navy), 0) << "images are not outlined";
}

TEST(UiRender, DemoScreenDraws) {
    Engine engine;
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 540, 960);
    registerUiDemo(engine);
    engine.scenes().loadScene(kUiDemoScene);
    for (int i = 0; i < 10; ++i) engine.tick(1.0f / 60.0f);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img.has_value());
    // The sky-blue background fills the corners; the white panel the middle.
    const uint32_t corner = img->pixel(5, 5);  // top-left
    EXPECT_NEAR(static_cast<int>(corner >> 24), 0x3C, 8);
    EXPECT_NEAR(static_cast<int>((corner >> 8) & 0xFF), 0xE8, 8);
    EXPECT_GT(UiSystem::of(engine).drawList().vertices.size(), 1000u);
    // What the demo shows where it shows it: the white card, the orange ribbon with its title's
    // letters, the green PLAY and blue SHOP buttons, each in its colour and on the screen.
    struct Look {
        const char* name;
        uint32_t colour;
        float least;  // share of the element's rectangle in that colour
    };
    for (const Look l : {Look{"Panel", 0xFFFFFF, 0.5f}, Look{"Ribbon", 0xFF7A2E, 0.4f},
                         Look{"OnPlayButton", 0x43C465, 0.3f}, Look{"OnStoreButton", 0x3DA5F5, 0.3f}}) {
        GameObject* o = engine.find(l.name);
        ASSERT_NE(o, nullptr) << l.name;
        const glm::vec3 colour =
            glm::vec3((l.colour >> 16) & 0xFF, (l.colour >> 8) & 0xFF, l.colour & 0xFF) / 255.0f;
        EXPECT_GT(test::shareNear(*img, test::pictureRectOf(*img, *o), colour, 0.14f), l.least) << l.name;
        EXPECT_TRUE(test::onScreen(*img, *o));
    }
    GameObject* title = engine.find("Ribbon") ? engine.find("Ribbon")->find("Title") : nullptr;
    ASSERT_NE(title, nullptr);
    EXPECT_GT(test::shareUnlikeCommonest(*img, test::pictureRectOf(*img, *title)), 0.1f)
        << "the title's letters";
    if (const char* path = std::getenv("MR_UI_SCREENSHOT")) {
        std::string error;
        EXPECT_TRUE(savePng(*img, path, &error)) << error;
    }
}

// A picture drawn in code on first need is drawn by the first frame that shows it, and only then:
// a hidden image's picture stays undrawn, and later frames draw nothing again.
TEST(UiRender, ADeferredPictureIsDrawnByTheFirstFrameThatShowsIt) {
    Engine engine;
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, engine, 540, 960);
    int shownDraws = 0, hiddenDraws = 0;
    auto solid = [](int& draws, uint32_t rgba) {
        return [&draws, rgba] {
            ++draws;
            return mr::Image(8, 8, rgba);
        };
    };
    auto shownPicture =
        std::make_shared<const mr::Image>(mr::Image::deferred(8, 8, solid(shownDraws, 0xE03020FF)));
    auto hiddenPicture =
        std::make_shared<const mr::Image>(mr::Image::deferred(8, 8, solid(hiddenDraws, 0x2040E0FF)));
    Canvas& canvas = createCanvas(engine);
    Image& shown = createImage(canvas.gameObject(), "Shown", {.size = {400, 400}}, {.sprite = shownPicture});
    Image& hidden = createImage(canvas.gameObject(), "Hidden", {.position = {0, 500}, .size = {400, 400}},
                                {.sprite = hiddenPicture});
    hidden.gameObject().setActive(false);
    shown.setNativeSize();  // sizes come from the promise, without drawing
    EXPECT_EQ(shownDraws, 0);
    shown.getComponent<RectTransform>()->sizeDelta = {400, 400};

    engine.tick(1.0f / 60.0f);
    auto img = off.renderer->captureFrame();
    ASSERT_TRUE(img.has_value());
    EXPECT_EQ(shownDraws, 1);
    EXPECT_EQ(hiddenDraws, 0) << "a picture nobody shows is never drawn";
    const Rect rect = shown.getComponent<RectTransform>()->worldRect();
    const int red =
        countPixels(*img, rect, [](int r, int g, int b) { return r == 0xE0 && g == 0x30 && b == 0x20; });
    EXPECT_GT(red, static_cast<int>((rect.max.x - rect.min.x) * (rect.max.y - rect.min.y) * 0.9f));
    for (int i = 0; i < 3; ++i) engine.tick(1.0f / 60.0f);
    ASSERT_TRUE(off.renderer->captureFrame());
    EXPECT_EQ(shownDraws, 1);

    hidden.gameObject().setActive(true);
    engine.tick(1.0f / 60.0f);
    ASSERT_TRUE(off.renderer->captureFrame());
    EXPECT_EQ(hiddenDraws, 1);
}

}  // namespace
}  // namespace mr::ui
