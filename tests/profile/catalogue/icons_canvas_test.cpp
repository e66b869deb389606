// The painter's fill gives each pixel the coverage of its own centre, however the fill finds it
// (outline tiles are measured pixel by pixel, tiles wholly in or out are settled at once).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "profile/IconsCanvas.h"

namespace mr {
namespace {

// Every pixel of the bounds measured and blended on its own, as the coverage is defined.
void fillEachPixel(Image& image, const IconShape& shape, uint32_t rgba) {
    const float scale = static_cast<float>(image.width);
    const float src[4] = {static_cast<float>(rgba >> 24), static_cast<float>((rgba >> 16) & 0xff),
                          static_cast<float>((rgba >> 8) & 0xff), static_cast<float>(rgba & 0xff) / 255.0f};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / scale, (static_cast<float>(y) + 0.5f) / scale);
            const float coverage = std::clamp(0.5f - shape.distance(p) * scale, 0.0f, 1.0f);
            if (coverage <= 0.0f) continue;
            const float a = src[3] * coverage;
            uint8_t* px = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            const float dstA = px[3] / 255.0f;
            const float outA = a + dstA * (1.0f - a);
            for (int c = 0; c < 3; ++c)
                px[c] = static_cast<uint8_t>(std::lround(std::clamp(
                    (src[c] * a + px[c] * dstA * (1.0f - a)) / std::max(outA, 1e-6f), 0.0f, 255.0f)));
            px[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
        }
}

TEST(IconsCanvasFill, EveryPixelTakesTheCoverageOfItsCentre) {
    using S = IconShape;
    const struct {
        const char* name;
        S shape;
        uint32_t rgba;
    } layers[] = {
        {"a box filling the canvas", S::box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f), 0x1F3A6BFF},
        {"a circle running off the edge", S::circle({0.9f, 0.15f}, 0.3f), 0xE53935FF},
        {"a hairline capsule", S::capsule({0.1f, 0.9f}, {0.85f, 0.2f}, 0.012f), 0x5D4037FF},
        {"a turned translucent ellipse", S::ellipse({0.45f, 0.55f}, {0.4f, 0.12f}, 33.0f), 0x00E5FF70},
        {"a clockwise polygon", S::polygon({{0.2f, 0.2f}, {0.2f, 0.7f}, {0.8f, 0.7f}}), 0xFFCA28FF},
        {"rays cut by a box",
         S::intersect(S::polygon({{0.5f, 0.45f}, {1.4f, 0.45f}, {1.3f, 0.9f}}),
                      S::box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f)),
         0xFFFFFF8C},
        {"a turned rounded box", S::box({0.6f, 0.35f}, {0.2f, 0.08f}, 0.05f, -20.0f), 0xFFFFFFFF},
    };
    // Each layer over those before it, so blends over paint are checked too.
    for (int size : {37, 96, 128, 256}) {
        SCOPED_TRACE(size);
        Image expected(size, size, 0);
        for (size_t n = 1; n <= std::size(layers); ++n) {
            SCOPED_TRACE(layers[n - 1].name);
            IconsCanvas canvas(size);
            for (size_t i = 0; i < n; ++i) canvas.fill(layers[i].shape, layers[i].rgba);
            fillEachPixel(expected, layers[n - 1].shape, layers[n - 1].rgba);
            ASSERT_EQ(canvas.take().rgba, expected.rgba);
        }
    }
}

}  // namespace
}  // namespace mr
