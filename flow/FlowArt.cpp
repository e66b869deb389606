/*
 * Draws the flow's small pictures pixel by pixel and registers them by name with the resources.
 * Stars and coins are stacks of flat shapes, painted from the largest to the smallest by one
 * supersampling routine that asks a yes-or-no question per sample point. The rays are a smooth
 * formula instead, so one sample per pixel is enough for them. Shapes are described in a square
 * from -1 to 1 with y pointing up, which keeps them independent of the pixel size.
 */
#include "flow/FlowArt.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/Resources.h"

namespace mr {

namespace {

constexpr float kPi = 3.14159265f;

// Colours are packed as RRGGBBAA, so the lowest byte is the alpha. Coverage scales the alpha the
// colour already has: 0xC98A10FF at 0.5 gives 127, the fraction being cut off.
uint32_t withAlpha(uint32_t rgba, float coverage) {
    const auto a = static_cast<uint32_t>(std::clamp(coverage, 0.0f, 1.0f) * static_cast<float>(rgba & 0xFF));
    return (rgba & 0xFFFFFF00u) | a;
}

// Coverage by 4x4 supersampling, so edges stay smooth at any size.
template <class Inside>
void paint(Image& image, uint32_t rgba, Inside inside) {
    // inside must be a pure test of a point, as it runs 16 times per pixel. A pixel without a hit
    // is not written, so what an earlier paint left there stays.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float u =
                        (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f) / image.width;
                    const float v =
                        (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f) / image.height;
                    // Maps the 0 to 1 image position to the -1 to 1 square and turns y over,
                    // because image rows run downwards.
                    if (inside(u * 2.0f - 1.0f, 1.0f - v * 2.0f)) ++hits;
                }
            if (hits) image.setPixel(x, y, withAlpha(rgba, static_cast<float>(hits) / 16.0f));
        }
}

// The corners alternate between outer and inner radius in steps of 36 degrees, starting with a tip
// straight up.
bool inStar(float x, float y, float outer) {
    // A point is inside when it lies inside the star's polygon (even-odd over its ten corners).
    const float inner = outer * 0.45f;
    bool inside = false;
    for (int i = 0, j = 9; i < 10; j = i++) {
        const float ri = i % 2 ? inner : outer, rj = j % 2 ? inner : outer;
        const float ai = kPi / 2 + static_cast<float>(i) * kPi / 5,
                    aj = kPi / 2 + static_cast<float>(j) * kPi / 5;
        const float xi = ri * std::cos(ai), yi = ri * std::sin(ai), xj = rj * std::cos(aj),
                    yj = rj * std::sin(aj);
        // An edge counts when its ends lie on different sides of the point's height and it crosses
        // to the right of the point. The first test also keeps yj - yi from being zero in the
        // division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

}  // namespace

Image drawStar(int size, uint32_t fillRgba, uint32_t edgeRgba) {
    Image image(size, size, 0);
    // Adding 0.05 to y moves the star down by that much. Its top tip then ends at 0.93 and its
    // lower tips near -0.84, which evens out the margins above and below.
    paint(image, edgeRgba, [](float x, float y) { return inStar(x, y + 0.05f, 0.98f); });
    paint(image, fillRgba, [](float x, float y) { return inStar(x, y + 0.05f, 0.80f); });
    return image;
}

Image drawCoin(int size) {
    Image image(size, size, 0);
    // The limits are squared radii: 0.96 is a disc of about 0.98, 0.74 one of about 0.86. The
    // inner shapes sit 0.04 higher, leaving a thicker dark rim at the bottom.
    paint(image, 0xC98A10FF, [](float x, float y) { return x * x + y * y < 0.96f; });
    paint(image, 0xFFC93CFF, [](float x, float y) { return x * x + (y - 0.04f) * (y - 0.04f) < 0.74f; });
    paint(image, 0xFFE58AFF, [](float x, float y) { return x * x + (y - 0.04f) * (y - 0.04f) < 0.42f; });
    paint(image, 0xE0A21EFF,
          [](float x, float y) { return std::abs(x) < 0.12f && std::abs(y - 0.04f) < 0.42f; });
    return image;
}

Image drawRays(int size, uint32_t rgba, int rays) {
    Image image(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // y is not turned over here: cos gives the same value for an angle and its negative,
            // so the picture is its own mirror image.
            const float u = (x + 0.5f) / size * 2.0f - 1.0f, v = (y + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            if (r > 1.0f) continue;
            const float angle = std::atan2(v, u);
            // Gives one bright beam per ray. rays has to be a whole number for the beams to meet
            // where atan2 jumps from pi to -pi.
            const float beam = 0.5f + 0.5f * std::cos(angle * static_cast<float>(rays));
            const float fall = (1.0f - r) * (1.0f - r);
            // Half-way out fall is 0.25, so a beam's middle gets 0.35 + 0.0625 = 0.41 and the gap
            // between beams 0.06. At the centre the sum exceeds 1 and is clamped.
            const float a = std::clamp(beam * beam * fall * 1.4f + fall * 0.25f, 0.0f, 1.0f);
            image.setPixel(x, y, withAlpha(rgba, a));
        }
    return image;
}

void registerFlowArt(Resources& resources) {
    resources.registerImage("Flow/StarGold", [] { return drawStar(96, 0xFFC93CFF, 0xC98A10FF); });
    resources.registerImage("Flow/StarBasic", [] { return drawStar(96, 0x5A6A8CFF, 0x3A4766FF); });
    resources.registerImage("Flow/Coin", [] { return drawCoin(96); });
    resources.registerImage("Flow/Rays", [] { return drawRays(256, 0xFFF2B0FF, 10); });
}

}  // namespace mr
