// Canvas scaling, anchors and pivots, layout groups and the Transform round trip.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "tests/platform/ui/UiFixture.h"

namespace mr::ui {
namespace {

// Checks where UI elements end up in screen pixels. A test builds an Engine and a Canvas, creates
// elements below it, changes their rectangles, Transforms or layout groups, and calls UiSystem's
// layout() before it reads worldRect(), so that the result reflects the changes. The expected
// numbers rest on a reference canvas of 1080 by 1920 units with y pointing up, which makes one
// unit half a pixel on a 540 by 960 screen. Rectangles are compared within a hundredth of a pixel
// to absorb float rounding.
void expectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.max.x, max.x, 0.01f);
    EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

// Screen size in pixels, the match factor (0 takes the width ratio, 1 the height ratio) and the
// pixels per canvas unit expected from them.
struct ScreenCase {
    int width, height;
    float match;
    float scale;
};

TEST(CanvasScale, FollowsTheScreenByTheMatchFactor) {
    // Between 0 and 1 the two ratios blend geometrically, not as an average: 1080x2400 at 0.5
    // gives sqrt(1 * 1.25), about 1.118, where an average would give 1.125. The last row, a screen
    // on its side, comes to sqrt(0.8889 * 0.28125) = 0.5.
    const ScreenCase cases[] = {
        {540, 960, 0.5f, 0.5f},  // same aspect: every match agrees
        {1080, 1920, 0.0f, 1.0f},
        {1080, 2400, 0.0f, 1.0f},   // tall phone matched on width
        {1080, 2400, 1.0f, 1.25f},  // ... or on height
        {1080, 2400, 0.5f, std::sqrt(1.25f)},
        {960, 540, 0.5f, std::sqrt((960.0f / 1080.0f) * (540.0f / 1920.0f))},
    };
    for (const auto& c : cases) {
        Engine engine(EngineConfig{.screenWidth = c.width, .screenHeight = c.height});
        Canvas& canvas = createCanvas(engine, {.matchWidthOrHeight = c.match});
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
        // The canvas has to span the screen whatever the scale: at 1.25 a 1080 pixel width is 864
        // units, not the reference 1080.
        EXPECT_NEAR(canvas.size().x * c.scale, c.width, 0.01f);
    }
}

// Expand keeps the whole reference rectangle on the screen: the smaller ratio wins, and the banner's
// strip counts as taken.
TEST(CanvasScale, ExpandFitsTheWholeReferenceRectangle) {
    // The reserved share comes off the height before the ratios are compared. In the last row 960
    // pixels less 75 leave 885, and 885/1920, about 0.461, is below the width's 0.5, so the height
    // decides.
    const struct {
        int width, height;
        float reserved, scale;
    } cases[] = {
        {540, 960, 0.0f, 0.5f},
        {800, 960, 0.0f, 0.5f},   // wide: the height decides
        {540, 1170, 0.0f, 0.5f},  // tall: the width decides
        {1536, 2048, 0.0f, 2048.0f / 1920.0f},
        {540, 960, 150.0f / 1920.0f, 885.0f / 1920.0f},  // above a banner
    };
    for (const auto& c : cases) {
        Engine engine(EngineConfig{.screenWidth = c.width, .screenHeight = c.height});
        Canvas& canvas = createCanvas(engine, {.expand = true});
        // Set after the canvas exists and with no layout() before the checks, so scaleFactor() has
        // to reflect the current value when it is read.
        UiSystem::of(engine).bottomReserved = c.reserved;
        const std::string shape = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << shape;
        // One-sided, because the axis that did not decide has units to spare: 800x960 at 0.5 gives
        // a canvas 1600 units wide.
        EXPECT_GE(canvas.size().x, 1080.0f - 0.01f) << shape;
        EXPECT_GE(canvas.size().y, 1920.0f - 0.01f) << shape;
    }
}

struct AnchorCase {
    const char* what;
    RectDef rect;
    int width, height;
    glm::vec2 min, max;  // expected screen pixels
};

TEST(RectTransformLayout, AnchorsAndPivotsLandOnScreenPixels) {
    // On a stretched axis the size is added to the distance between the anchors, so the top bar's
    // -40 makes it 1040 units, or 520 pixels, wide. The margins of fill read left, right, top,
    // bottom: 100 off the top puts the upper edge at 960 - 50 = 910. The last case has its lower
    // left corner, not its middle, on the canvas centre (270, 480).
    const AnchorCase cases[] = {
        {"centred", {.size = {200, 100}}, 540, 960, {220, 455}, {320, 505}},
        {"centred, big screen", {.size = {200, 100}}, 1080, 1920, {440, 910}, {640, 1010}},
        {"top-left corner, pivot on it",
         RectDef::pinned({0, 1}, {20, -40}, {300, 100}),
         540,
         960,
         {10, 890},
         {160, 940}},
        {"bottom-right", RectDef::pinned({1, 0}, {-10, 10}, {100, 100}), 1080, 1920, {970, 10}, {1070, 110}},
        {"stretched with margins", RectDef::fill({40, 60, 100, 20}), 540, 960, {20, 10}, {510, 910}},
        {"top bar across",
         {.anchorMin = {0, 1},
          .anchorMax = {1, 1},
          .pivot = {0.5f, 1},
          .position = {0, -10},
          .size = {-40, 120}},
         540,
         960,
         {10, 895},
         {530, 955}},
        {"pivot off centre",
         {.pivot = {0, 0}, .position = {0, 0}, .size = {100, 50}},
         540,
         960,
         {270, 480},
         {320, 505}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine(EngineConfig{.screenWidth = c.width, .screenHeight = c.height});
        Canvas& canvas = createCanvas(engine);
        GameObject& e = createElement(canvas.gameObject(), "E", c.rect);
        UiSystem::of(engine).layout();
        const Rect r = e.getComponent<RectTransform>()->worldRect();
        expectRect(r, c.min, c.max);
    }
}

TEST(RectTransformLayout, ChildrenAnchorInTheirParentAndScaleWithIt) {
    Engine engine;
    Canvas& canvas = createCanvas(engine);
    GameObject& panel = createElement(canvas.gameObject(), "Panel", {.size = {400, 400}});
    // The panel covers 170 to 370 across and 380 to 580 up. The child's top right corner sits 10
    // units, 5 pixels, in from the panel's, at (365, 575).
    GameObject& child = createElement(panel, "Child", RectDef::pinned({1, 1}, {-10, -10}, {100, 50}));
    UiSystem::of(engine).layout();
    expectRect(child.getComponent<RectTransform>()->worldRect(), {315, 550}, {365, 575});
    // The Transform's scale and rotation apply about the pivot, to children too.
    panel.transform().setLocalScale({2, 2, 1});
    UiSystem::of(engine).layout();
    // Doubling about the centre pivot moves the panel's edges from 100 to 200 pixels off (270,
    // 480). The child's inset doubles as well, to 10 pixels, which puts its corner at (460, 670).
    expectRect(panel.getComponent<RectTransform>()->worldRect(), {70, 280}, {470, 680});
    expectRect(child.getComponent<RectTransform>()->worldRect(), {360, 620}, {460, 670});
    panel.transform().setLocalScale({1, 1, 1});
    // The scale goes back to 1 first so that only the turn shows. A quarter turn swaps the child's
    // 50 by 25 pixels, and worldRect() gives the upright box around the turned shape.
    panel.transform().setLocalEulerAngles({0, 0, 90});
    UiSystem::of(engine).layout();
    const Rect r = child.getComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(r.width(), 25.0f, 0.01f);
    EXPECT_NEAR(r.height(), 50.0f, 0.01f);
    EXPECT_TRUE(child.getComponent<RectTransform>()->contains(r.center()));
}

TEST(RectTransformLayout, TransformMovesBecomeAnchoredPositionAndWorldReadsPixels) {
    Engine engine;
    Canvas& canvas = createCanvas(engine);
    GameObject& e = createElement(canvas.gameObject(), "E", {.position = {100, 0}, .size = {50, 50}});
    UiSystem::of(engine).layout();
    EXPECT_NEAR(e.transform().position().x, 270 + 50, 0.01f);  // screen pixels: 100 units at 0.5
    e.transform().setPosition({100, 200, 0});                  // as a tween or a coin flight would
    UiSystem::of(engine).layout();
    auto* rt = e.getComponent<RectTransform>();
    // The pixel position is turned back into units from the anchor at the canvas centre (270,
    // 480), giving -340 and -560.
    EXPECT_NEAR(rt->anchoredPosition.x, (100 - 270) / 0.5f, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition.y, (200 - 480) / 0.5f, 0.01f);
    EXPECT_NEAR(rt->worldRect().center().x, 100, 0.01f);
    // The layout alone never moves it again.
    UiSystem::of(engine).layout();
    // If a pass took the position it wrote itself for a new move, the element would drift from
    // here on.
    EXPECT_NEAR(rt->worldRect().center().y, 200, 0.01f);
}

TEST(RectTransformLayout, AnIndicatorMovedUnderATargetCoversIt) {
    Engine engine;
    Canvas& canvas = createCanvas(engine);
    GameObject& target =
        createElement(canvas.gameObject(), "Target", {.position = {200, -300}, .size = {300, 120}});
    GameObject& indicator =
        createElement(canvas.gameObject(), "Indicator", {.position = {-400, 500}, .size = {50, 50}});
    UiSystem::of(engine).layout();
    // Re-parented keeping its local placement, zeroed through the Transform, then stretched.
    indicator.setParent(&target, false);
    indicator.transform().setLocalPosition({0, 0, 0});
    auto* rt = indicator.getComponent<RectTransform>();
    // Anchors in opposite corners with no size and no offset mean the parent's own rectangle, here
    // 295 to 445 across and 300 to 360 up.
    rt->setAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    rt->anchoredPosition = {0, 0};
    UiSystem::of(engine).layout();
    const Rect want = target.getComponent<RectTransform>()->worldRect();
    expectRect(rt->worldRect(), want.min, want.max);
}

TEST(LayoutGroups, StackRowsAndFitTheirContent) {
    Engine engine;
    Canvas& canvas = createCanvas(engine);
    GameObject& column =
        createElement(canvas.gameObject(), "Column",
                      {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 0}});
    auto& v = column.addComponent<VerticalLayoutGroup>();
    v.spacing = 10;
    v.padding = RectOffset::all(20);
    // The rows' own width of 10 gives way to the column's 1080 units less 20 of padding on each
    // side: 1040 units, or 520 pixels.
    v.controlChildWidth = true;
    v.fitContent = true;
    GameObject* rows[3];
    for (int i = 0; i < 3; ++i)
        rows[i] = &createElement(column, "Row" + std::to_string(i), {.size = {10, 100}});
    rows[1]->setActive(false);  // inactive children take no room
    UiSystem::of(engine).layout();
    auto* crt = column.getComponent<RectTransform>();
    // size() is in canvas units, while the rectangles below are in pixels. The height started at 0
    // and comes to 250 from the content; a hidden row that still kept its gap would make it 260.
    EXPECT_NEAR(crt->size().y, 20 + 100 + 10 + 100 + 20, 0.01f);
    const Rect r0 = rows[0]->getComponent<RectTransform>()->worldRect();
    const Rect r2 = rows[2]->getComponent<RectTransform>()->worldRect();
    expectRect(r0, {10, 960 - 10 - 50}, {530, 950});
    EXPECT_NEAR(r0.min.y - r2.max.y, 5.0f, 0.01f);  // spacing 10 units

    // A centred row: the block of children sits in the middle, each centred across.
    GameObject& bar = createElement(canvas.gameObject(), "Bar", {.size = {1000, 200}});
    auto& h = bar.addComponent<HorizontalLayoutGroup>();
    h.spacing = 20;
    h.childAlignment = TextAnchor::MiddleCenter;
    createElement(bar, "A", {.size = {300, 100}});
    createElement(bar, "B", {.size = {200, 160}});
    UiSystem::of(engine).layout();
    const Rect a = bar.child(0)->getComponent<RectTransform>()->worldRect();
    const Rect b = bar.child(1)->getComponent<RectTransform>()->worldRect();
    // The block is 300 + 20 + 200 = 520 units, or 260 pixels, so it starts 130 pixels left of the
    // bar's centre at 270.
    expectRect(a, {270 - 130, 480 - 25}, {270 + 20, 480 + 25});
    expectRect(b, {270 + 30, 480 - 40}, {270 + 130, 480 + 40});

    GameObject& grid = createElement(canvas.gameObject(), "Grid", {.size = {700, 400}});
    auto& g = grid.addComponent<GridLayoutGroup>();
    g.cellSize = {200, 100};
    g.spacing = {50, 20};
    for (int i = 0; i < 4; ++i) createElement(grid, "Cell" + std::to_string(i));
    UiSystem::of(engine).layout();
    // Three fit across 700 (200 + 50 + 200 + 50 + 200); the fourth starts the second row.
    const Rect c0 = grid.child(0)->getComponent<RectTransform>()->worldRect();
    const Rect c2 = grid.child(2)->getComponent<RectTransform>()->worldRect();
    const Rect c3 = grid.child(3)->getComponent<RectTransform>()->worldRect();
    EXPECT_NEAR(c2.min.x - c0.min.x, 250.0f * 2 * 0.5f, 0.01f);
    EXPECT_NEAR(c3.min.x, c0.min.x, 0.01f);
    EXPECT_NEAR(c0.min.y - c3.max.y, 10.0f, 0.01f);
    // With cell and gap both zero the step from column to column is zero too, so the number of
    // columns cannot come from dividing the width by it.
    g.cellSize = glm::vec2(0.0f);  // content being written: no crash, one row
    g.spacing = glm::vec2(0.0f);
    UiSystem::of(engine).layout();
    // c0 is a copy from before the change, and its top edge is the top of the grid. A cell without
    // height in the first row has its lower edge there as well.
    EXPECT_NEAR(grid.child(3)->getComponent<RectTransform>()->worldRect().min.y, c0.max.y, 0.01f);
}

}  // namespace
}  // namespace mr::ui
