// Pictures drawn in code when first read: the size known at once, the pixels drawn once, by
// whichever reader comes first, and the same pixels an eager drawing gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace mr {
namespace {

// A 3x2 picture whose every pixel tells where it is.
Image drawTiles() {
    Image image(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image.setPixel(x, y, 0x10203000u + static_cast<uint32_t>(y * 3 + x) + 1);
    return image;
}

TEST(Image, AFilledCanvasHoldsItsColourInEveryTexel) {
    // Sizes that end a copy short of a power of two, and the glyph atlas.
    const struct {
        int w, h;
        uint32_t fill;
    } cases[] = {{1, 1, 0x11223344u}, {3, 1, 0xFFFFFF00u},      {5, 3, 0x01020304u}, {7, 9, 0x80000001u},
                 {0, 4, 0x12345678u}, {1024, 512, 0xFFFFFF00u}, {6, 2, 0u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const Image image(c.w, c.h, c.fill);
        ASSERT_EQ(image.rgba.size(), static_cast<size_t>(c.w) * c.h * 4);
        size_t wrong = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) wrong += image.pixel(x, y) != c.fill;
        EXPECT_EQ(wrong, 0u);
    }
}

TEST(DeferredImage, EachReaderDrawsItOnceWithTheEagerPixels) {
    const Image eager = drawTiles();
    const auto png = std::filesystem::temp_directory_path() / "mr_deferred_image_test.png";
    const struct {
        const char* reader;
        std::function<void(const Image&)> read;
    } readers[] = {
        {"pixels", [](const Image& i) { (void)i.pixels(); }},
        {"pixel", [](const Image& i) { EXPECT_EQ(i.pixel(2, 1), 0x10203006u); }},
        {"a copy", [](const Image& i) { (void)Image(i).pixels(); }},
        {"savePng", [&](const Image& i) { EXPECT_TRUE(savePng(i, png.string())); }},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.reader);
        int draws = 0;
        const Image image = Image::deferred(3, 2, [&] {
            ++draws;
            return drawTiles();
        });
        EXPECT_EQ(image.width, 3);
        EXPECT_EQ(image.height, 2);
        EXPECT_FALSE(image.drawn());
        EXPECT_EQ(draws, 0) << "nothing is drawn before a read";
        r.read(image);
        EXPECT_EQ(draws, 1);
        EXPECT_TRUE(image.drawn());
        const Image copy = image;
        EXPECT_EQ(copy.pixels(), eager.rgba);
        EXPECT_EQ(image.pixels(), eager.rgba);
        EXPECT_EQ(draws, 1) << "a copy shares the one drawing";
    }
    const auto saved = loadPng(png.string());
    std::filesystem::remove(png);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->rgba, eager.rgba);
}

TEST(DeferredImage, PaintingOverItStartsFromTheDrawnPixels) {
    Image image = Image::deferred(3, 2, drawTiles);
    const Image untouched = image;
    image.setPixel(0, 0, 0xFF0000FFu);
    EXPECT_EQ(image.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(1, 0), 0x10203002u);
    EXPECT_EQ(untouched.pixel(0, 0), 0x10203001u) << "other copies keep the drawing";
}

// Screens were laid out from the promised size: a drawing of another size shows as a transparent
// picture of the promised size rather than reading past its pixels.
TEST(DeferredImage, ADrawingOfAnotherSizeShowsTransparent) {
    const Image image = Image::deferred(4, 4, drawTiles);
    ASSERT_EQ(image.pixels().size(), 4u * 4u * 4u);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(image.pixel(x, y), 0u);
}

TEST(DeferredImage, SharedPicturesLoadWithTheirSizeAndDrawOncePerProcess) {
    int draws = 0;
    auto maker = [&] {
        ++draws;
        return drawTiles();
    };
    Resources first, second;
    first.registerSharedImage("Test/Tiles", 3, 2, maker);
    second.registerSharedImage("Test/Tiles", 3, 2, maker);
    const auto a = first.loadImage("Test/Tiles");
    const auto b = second.loadImage("Test/Tiles");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a, b) << "one picture for the process";
    EXPECT_EQ(a->width, 3);
    EXPECT_EQ(a->height, 2);
    EXPECT_EQ(first.imageName(a.get()), "Test/Tiles");
    EXPECT_EQ(draws, 0) << "loading draws nothing";
    EXPECT_EQ(b->pixel(0, 0), 0x10203001u);
    EXPECT_EQ(a->pixels(), drawTiles().rgba);
    EXPECT_EQ(draws, 1);
}

}  // namespace
}  // namespace mr
