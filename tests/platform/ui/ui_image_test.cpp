// Image geometry: fills, rounded slices, draw order, batching and effects.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "tests/platform/ui/UiFixture.h"

namespace mr::ui {
namespace {

// Compares the triangles built for images and text with shapes worked out by hand. Apart from the
// texture version test, a test sets up elements, calls build() to refill the shared draw list and
// reads vertices or commands from it. Bounds alone would miss a hole and area alone a shift, so
// the fill tests use both. Positions are pixels, half the canvas units given. No frame is ticked,
// so building the list must itself pick up every change, layout included.
float area(const DrawList2D& list, size_t first = 0, size_t count = SIZE_MAX) {
    float a = 0.0f;
    const size_t end = std::min(list.vertices.size(), first + count);
    for (size_t i = first; i + 3 <= end; i += 3) {
        const glm::vec2 p = list.vertices[i].position, q = list.vertices[i + 1].position,
                        r = list.vertices[i + 2].position;
        // Half the cross product of two edges, without its sign, so winding does not matter.
        // Overlapping triangles count twice and would show as too much area.
        a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

Rect bounds(const DrawList2D& list) {
    // Starts from a real vertex, since starting from zero would stretch the box to the origin. The
    // list must not be empty.
    Rect r{list.vertices[0].position, list.vertices[0].position};
    for (const auto& v : list.vertices) {
        r.min = glm::min(r.min, v.position);
        r.max = glm::max(r.max, v.position);
    }
    return r;
}

// The base class is constructed first, so root exists when the image member is created from it.
class ImageGeometry : public UiFixture {
protected:
    // A 400x400-unit image: 200x200 pixels centred on (270, 480).
    Image& image = createImage(root, "Image", {.size = {400, 400}});
    DrawList2D list;
    void build() { UiSystem::of(engine).buildDrawList(list); }
};

TEST_F(ImageGeometry, BarFillsCutTheRectangleFromTheirOrigin) {
    image.type = ImageType::Filled;
    // Origin 0 is the left or bottom edge, 1 the right or top. A quarter of 200 px is 50, so from
    // origin 1 the bar runs from 320 to 370.
    const struct {
        FillMethod method;
        int origin;
        float fill;
        Rect expected;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {{170, 380}, {220, 580}}},
        {FillMethod::Horizontal, 1, 0.25f, {{320, 380}, {370, 580}}},
        {FillMethod::Vertical, 0, 0.5f, {{170, 380}, {370, 480}}},
        {FillMethod::Vertical, 1, 0.1f, {{170, 560}, {370, 580}}},
    };
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = c.fill;
        build();
        const Rect b = bounds(list);
        EXPECT_NEAR(b.min.x, c.expected.min.x, 0.01f);
        EXPECT_NEAR(b.min.y, c.expected.min.y, 0.01f);
        EXPECT_NEAR(b.max.x, c.expected.max.x, 0.01f);
        EXPECT_NEAR(b.max.y, c.expected.max.y, 0.01f);
        EXPECT_NEAR(area(list), 200 * 200 * c.fill, 0.5f);
    }
    image.fillAmount = 0.0f;
    build();
    EXPECT_TRUE(list.vertices.empty());
}

TEST_F(ImageGeometry, RadialFillSweepsFromItsOriginInTheChosenDirection) {
    image.type = ImageType::Filled;
    image.fillMethod = FillMethod::Radial360;
    for (float fill : {0.125f, 0.25f, 0.5f, 0.75f, 0.999f}) {
        image.fillAmount = fill;
        build();
        // Area follows the angle exactly only at multiples of an eighth turn. At 0.999 the missing
        // sliver is about 31 square pixels instead of 40, well within the tolerance of 80.
        EXPECT_NEAR(area(list), 200 * 200 * fill, 200 * 200 * 0.002f) << fill;
    }
    // From the top, clockwise, a quarter covers the top-right quadrant; counter-clockwise the top-left.
    image.fillOrigin = 2;
    image.fillAmount = 0.25f;
    build();
    const Rect cw = bounds(list);
    EXPECT_NEAR(cw.min.x, 270, 0.01f);
    EXPECT_NEAR(cw.min.y, 480, 0.01f);
    EXPECT_NEAR(cw.max.x, 370, 0.01f);
    image.fillClockwise = false;
    build();
    const Rect ccw = bounds(list);
    EXPECT_NEAR(ccw.max.x, 270, 0.01f);
    EXPECT_NEAR(ccw.min.x, 170, 0.01f);
    EXPECT_NEAR(ccw.min.y, 480, 0.01f);
}

TEST_F(ImageGeometry, RoundedCornersSliceNineAndKeepTheirRadius) {
    image.cornerRadius = 40;
    build();
    ASSERT_EQ(list.vertices.size(), 9u * 6u);
    // The slices still add up to the full square, so the rounding is not cut out of the triangles.
    EXPECT_NEAR(area(list), 200 * 200, 0.5f);
    // The bottom-left corner piece is 40 units (20 px) square whatever the size.
    const Rect corner{list.vertices[0].position, list.vertices[2].position};
    EXPECT_NEAR(corner.width(), 20.0f, 0.01f);
    EXPECT_NEAR(corner.height(), 20.0f, 0.01f);
    // A filled rounded bar keeps the rounded start and is cut at the fill.
    image.type = ImageType::Filled;
    image.fillAmount = 0.5f;
    build();
    EXPECT_NEAR(bounds(list).max.x, 270, 0.01f);
    EXPECT_NEAR(area(list), 200 * 100, 0.5f);
    // Both ends stay round: the right-hand corner pieces sit at the end of the fill...
    EXPECT_EQ(list.vertices.size(), 9u * 6u);
    // ...until the fill is shorter than the two corners together; then the shape is cut.
    image.fillAmount = 0.05f;
    build();
    // 0.05 of 200 px is 10, less than the 40 px the two corners need, so the shape ends at 170 +
    // 10.
    EXPECT_NEAR(bounds(list).max.x, 180, 0.01f);
    EXPECT_NEAR(area(list), 10 * 200, 0.5f);
}

TEST_F(ImageGeometry, SiblingsDrawInOrderAndBatchUntilTheTextureChanges) {
    image.color = {1, 0, 0, 1};
    auto sprite = std::make_shared<const mr::Image>(4, 4, 0xFFFFFFFF);
    Image& icon = createImage(root, "Icon", {.size = {100, 100}}, {.sprite = sprite});
    Image& badge = createImage(root, "Badge", {.size = {50, 50}}, {.color = {0, 0, 1, 1}});
    build();
    // Untextured, sprite, untextured: each change of texture opens a new command.
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[1].texture, sprite.get());
    EXPECT_EQ(list.vertices[list.commands[2].firstVertex].color, glm::vec4(0, 0, 1, 1));
    badge.gameObject().setSiblingIndex(0);  // now drawn first, under the red image; batches with it
    build();
    // The order is now Badge, Image, Icon, which makes the two untextured images neighbours.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(list.commands[1].texture, sprite.get());
    (void)icon;
}

TEST_F(ImageGeometry, ANewPictureNeverReusesAnOldTexture) {
    UiSystem& ui = UiSystem::of(engine);
    auto first = std::make_shared<const mr::Image>(8, 8, 0xFF0000FF);
    const uint64_t v1 = ui.textureVersion(first, 0);
    EXPECT_EQ(ui.textureVersion(first, 0), v1);
    EXPECT_NE(ui.textureVersion(first, 1), v1) << "the sprite's own version still counts";
    first.reset();
    // Often at the very same address: the renderer, which keys by address, must see a change.
    auto second = std::make_shared<const mr::Image>(8, 8, 0x00FF00FF);
    // A version made only of the address and the sprite's own number would be equal here whenever
    // the address is reused.
    EXPECT_NE(ui.textureVersion(second, 0), v1);
}

TEST_F(ImageGeometry, GradientsRunFromColourAtTheBottomToTheTopColour) {
    image.color = {1, 0, 0, 1};
    image.gradientTop = {0, 0, 1, 1};
    image.cornerRadius = 40;  // across the slices too: the middle row takes the colours in between
    build();
    for (const Vertex2D& v : list.vertices) {
        // The square runs from y 380 to 580. At the slice border y 400, t is 0.1: red 0.9 and blue
        // 0.1. A gradient that restarted in each slice would fail.
        const float t = (v.position.y - 380.0f) / 200.0f;
        EXPECT_NEAR(v.color.r, 1.0f - t, 1e-4f);
        EXPECT_NEAR(v.color.b, t, 1e-4f);
    }
    Shadow& s = image.gameObject().addComponent<Shadow>();
    s.effectColor = {0, 0, 0, 1};
    build();
    EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 0, 1)) << "the shadow stays flat";
}

TEST_F(ImageGeometry, OffScreenImagesAreSkippedButOverflowingTextIsNot) {
    image.getComponent<RectTransform>()->anchoredPosition = {3000, 0};
    // The box has no size, so skipping by rectangle alone would drop the text although its glyphs
    // are on the screen.
    createText(root, "Loose", {.size = {0, 0}}, {.text = "overflow", .wordWrap = false});
    build();
    ASSERT_FALSE(list.vertices.empty());
    EXPECT_EQ(list.vertices.size(), 8u * 6u) << "only the label's glyphs";
}

TEST_F(ImageGeometry, ShadowsDrawFirstAtTheirOffset) {
    Shadow& s = image.gameObject().addComponent<Shadow>();
    s.effectColor = {0, 0, 0, 0.5f};
    s.effectDistance = {10, -10};
    image.color = {1, 1, 1, 0.8f};
    build();
    ASSERT_EQ(list.vertices.size(), 12u);
    // The shadow's alpha is multiplied by the image's: 0.5 times 0.8.
    EXPECT_EQ(list.vertices[0].color, glm::vec4(0, 0, 0, 0.4f));
    // Vertices 0 and 6 are the same corner of shadow and image; 10 units of offset are 5 px.
    EXPECT_NEAR(list.vertices[0].position.x - list.vertices[6].position.x, 5.0f, 0.01f);
    EXPECT_NEAR(list.vertices[0].position.y - list.vertices[6].position.y, -5.0f, 0.01f);
    image.gameObject().addComponent<Outline>();
    build();
    // Six quads, four more than before: the outline does not multiply the shadow as well.
    EXPECT_EQ(list.vertices.size(), 6u * 6u);
}

}  // namespace
}  // namespace mr::ui
