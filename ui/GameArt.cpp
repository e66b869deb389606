/*
 * Draws the shared icons pixel by pixel and registers them by path. Most pictures start
 * transparent and stack flat shapes with paint, which asks a yes-or-no test whether a point lies
 * inside; later shapes cover earlier ones, so the order of the calls is the layering. Polygon
 * shapes also pass their outline, which saves samples away from the edges. The rays are computed
 * directly from angle and distance instead. Registration hands over drawing functions, and gameArt
 * makes sure it has happened before loading.
 */
#include "ui/GameArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"

namespace mr {

namespace {

constexpr float kPi = 3.14159265f;
// Twice the icons' side of 128.
constexpr int kRaysSize = 256;

// Pixels an outline (x, y pairs in paint coordinates) passes within a pixel of: only those can be
// partly covered; every other pixel is wholly inside or wholly outside.
std::vector<uint8_t> nearOutline(const Image& image, const std::vector<float>& pts) {
    const int w = image.width, h = image.height;
    std::vector<uint8_t> near(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    const size_t n = pts.size() / 2;
    // Maps -1..1 to pixels and flips y, as image rows run downwards: in a 128 pixel picture the
    // point (0, 0) lands on (64, 64) and (-1, 1) on (0, 0).
    auto toPixel = [&](size_t k) {
        return glm::vec2((pts[2 * k] + 1.0f) * 0.5f * static_cast<float>(w),
                         (1.0f - pts[2 * k + 1]) * 0.5f * static_cast<float>(h));
    };
    // j starts at the last point, so the first edge walked is the one that closes the outline.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const glm::vec2 a = toPixel(j), b = toPixel(i);
        // At least four steps per pixel along the longer axis, so no pixel on the way is jumped:
        // an edge 10 pixels long takes 41 steps. The added 1 keeps the division below from being
        // by zero when both points coincide.
        const int steps =
            static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) * 4.0f)) + 1;
        for (int t = 0; t <= steps; ++t) {
            const glm::vec2 p = a + (b - a) * (static_cast<float>(t) / static_cast<float>(steps));
            const int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
            // Marks the pixel and its eight neighbours, cut to the image because an outline may
            // reach past the picture's edge.
            for (int y = std::max(0, cy - 1); y <= std::min(h - 1, cy + 1); ++y)
                for (int x = std::max(0, cx - 1); x <= std::min(w - 1, cx + 1); ++x)
                    near[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = 1;
        }
    }
    return near;
}

// Blends rgba over the pixel by coverage (4x4 supersampling); x, y run -1..1 with y up. Given the
// shape's outline, pixels away from it take one sample for all sixteen (the same result, sooner).
template <class Inside>
void paint(Image& image, uint32_t rgba, Inside inside, const std::vector<float>* outline = nullptr) {
    // Stays empty without an outline; the test for outline further down comes first, so the empty
    // list is never indexed.
    const std::vector<uint8_t> near = outline ? nearOutline(image, *outline) : std::vector<uint8_t>();
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // The sixteen samples form a 4x4 grid at 0.125, 0.375, 0.625 and 0.875 of the pixel: s
            // % 4 picks the column and s / 4 the row.
            auto sample = [&](int s) {
                const float u =
                    (static_cast<float>(x) + (static_cast<float>(s % 4) + 0.5f) / 4.0f) / image.width;
                const float v =
                    (static_cast<float>(y) + (static_cast<float>(s / 4) + 0.5f) / 4.0f) / image.height;
                return inside(u * 2.0f - 1.0f, 1.0f - v * 2.0f);
            };
            int hits = 0;
            if (outline &&
                !near[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)]) {
                // No edge passes nearby, so one sample speaks for the whole pixel. This holds only
                // if the outline matches the shape that inside tests.
                hits = sample(0) ? 16 : 0;
            } else {
                for (int s = 0; s < 16; ++s)
                    if (sample(s)) ++hits;
            }
            // An untouched pixel keeps what earlier shapes painted there.
            if (!hits) continue;
            // Coverage times the colour's own alpha: 8 hits of 16 with alpha 0xB0 give 0.5 * 176 /
            // 255, about 0.35.
            const float a = static_cast<float>(hits) / 16.0f * static_cast<float>(rgba & 0xFF) / 255.0f;
            const uint32_t under = image.pixel(x, y);
            // Colours are packed as RGBA with alpha in the lowest byte, so shifts 24, 16 and 8
            // reach red, green and blue; the mixed value goes back to the same place.
            auto mix = [&](int shift) {
                const float top = static_cast<float>((rgba >> shift) & 0xFF);
                const float bottom = static_cast<float>((under >> shift) & 0xFF);
                return static_cast<uint32_t>(std::lround(top * a + bottom * (1.0f - a))) << shift;
            };
            const float underA = static_cast<float>(under & 0xFF) / 255.0f;
            // Alpha adds up to cover what is left open: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
            // stored as 191.
            const auto outA = static_cast<uint32_t>(std::lround((a + underA * (1.0f - a)) * 255.0f));
            image.setPixel(x, y, mix(24) | mix(16) | mix(8) | outA);
        }
}

// Counts the edges that a line from the point towards +x crosses; an odd number means inside.
// Works for concave shapes such as the star and the bolt, and for either winding order.
bool inPolygon(float x, float y, const std::vector<float>& pts) {
    bool inside = false;
    const size_t n = pts.size() / 2;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
        // Only edges with ends on different sides of y pass the first test, so level edges drop
        // out and yj - yi is never zero. For the point (0, 0.5) in the gem's top, the right edge
        // is met at x = 0.74 and the left at -0.74; only the right counts, so the point is inside.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// Ten points, 36 degrees apart from straight up, alternate between the tip radius and 0.45 of it.
std::vector<float> starPoints(float outer) {
    std::vector<float> pts;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 ? outer * 0.45f : outer;
        const float a = kPi / 2 + static_cast<float>(i) * kPi / 5;
        pts.push_back(r * std::cos(a));
        // The small drop brings the star nearer the middle, as its top tip reaches further than
        // its lower ones: with radius 0.98 they lie at 0.94 and about -0.83.
        pts.push_back(r * std::sin(a) - 0.04f);
    }
    return pts;
}

// Scales the colour's own alpha and leaves its other bytes alone. The fraction is cut off, so half
// of 255 gives 127.
uint32_t withAlpha(uint32_t rgba, float coverage) {
    const auto a = static_cast<uint32_t>(std::clamp(coverage, 0.0f, 1.0f) * static_cast<float>(rgba & 0xFF));
    return (rgba & 0xFFFFFF00u) | a;
}

}  // namespace

Image drawCoin(int size) {
    Image image(size, size, 0);
    paint(image, 0xC98A10FF, [](float x, float y) { return x * x + y * y < 0.92f; });
    // The face has radius 0.81 inside a rim of 0.96 and sits 0.04 higher, so the rim shows thicker
    // below, like a coin with depth.
    paint(image, 0xFFC93CFF, [](float x, float y) { return x * x + (y - 0.04f) * (y - 0.04f) < 0.66f; });
    paint(image, 0xFFE48AFF,
          [](float x, float y) { return std::abs(x + 0.05f) < 0.12f && std::abs(y) < 0.45f; });
    return image;
}

Image drawCash(int size) {
    Image image(size, size, 0);
    const float tilt = 0.18f;  // a slight turn reads as a note rather than a green card
    // Builds the inside test of a turned rectangle: the point is rotated into the note's own axes
    // around (dx, dy) and compared with half the width and half the height. The tilt of 0.18
    // radians is about 10 degrees. The numbers are captured by value, since the returned test
    // outlives this call.
    auto note = [tilt](float dx, float dy, float w, float h) {
        return [=](float x, float y) {
            const float u = std::cos(tilt) * (x - dx) + std::sin(tilt) * (y - dy);
            const float v = -std::sin(tilt) * (x - dx) + std::cos(tilt) * (y - dy);
            return std::abs(u) < w && std::abs(v) < h;
        };
    };
    paint(image, 0x1E6B35FF, note(0.06f, -0.08f, 0.88f, 0.5f));  // the note behind
    // Four nested rectangles share one centre, each covering the middle of the last, which leaves
    // a dark border and a thin printed frame.
    paint(image, 0x1E6B35FF, note(-0.02f, 0.02f, 0.9f, 0.54f));
    paint(image, 0x4CC46AFF, note(-0.02f, 0.02f, 0.84f, 0.48f));
    paint(image, 0x2E9E4EFF, note(-0.02f, 0.02f, 0.7f, 0.36f));
    paint(image, 0x4CC46AFF, note(-0.02f, 0.02f, 0.62f, 0.29f));
    // The round medallion in the middle with its mark.
    paint(image, 0xD9F5DEFF,
          [](float x, float y) { return (x + 0.02f) * (x + 0.02f) + (y - 0.02f) * (y - 0.02f) < 0.075f; });
    // The mark turns with the note, around the medallion's centre.
    paint(image, 0x1E6B35FF, [tilt](float x, float y) {
        const float u = std::cos(tilt) * (x + 0.02f) + std::sin(tilt) * (y - 0.02f);
        const float v = -std::sin(tilt) * (x + 0.02f) + std::cos(tilt) * (y - 0.02f);
        return std::abs(u) < 0.05f && std::abs(v) < 0.2f;
    });
    return image;
}

Image drawGem(int size) {
    Image image(size, size, 0);
    // Points are x, y pairs in order round the shape, the form inPolygon and nearOutline both
    // expect.
    const std::vector<float> outer{-0.9f, 0.3f, -0.5f, 0.8f, 0.5f, 0.8f, 0.9f, 0.3f, 0.0f, -0.9f};
    const std::vector<float> top{-0.5f, 0.8f, 0.5f, 0.8f, 0.9f, 0.3f, -0.9f, 0.3f};
    const std::vector<float> glint{-0.3f, 0.7f, 0.0f, 0.7f, -0.2f, 0.4f};
    paint(
        image, 0x1E88C8FF, [&](float x, float y) { return inPolygon(x, y, outer); }, &outer);
    paint(
        image, 0x7FD4FFFF, [&](float x, float y) { return inPolygon(x, y, top); }, &top);
    // Alpha 0xB0 lets about a third of the blue below show through the glint.
    paint(
        image, 0xFFFFFFB0, [&](float x, float y) { return inPolygon(x, y, glint); }, &glint);
    return image;
}

Image drawBolt(int size) {
    Image image(size, size, 0);
    const std::vector<float> shape{0.25f,  0.95f,  -0.55f, -0.1f, -0.05f, -0.1f,
                                   -0.25f, -0.95f, 0.55f,  0.15f, 0.05f,  0.15f};
    // The outlines only tell which pixels to sample finely, so scaling the points will do for them.
    auto scaled = [&](float k) {
        // The tests below multiply the point by k, which draws the shape at 1 / k of its size, so
        // the outline points are divided by k to match. With 0.92 the dark bolt grows by about 9
        // percent, and with 1.05 the light one shrinks by about 5, leaving a dark border.
        std::vector<float> pts = shape;
        for (float& v : pts) v /= k;
        return pts;
    };
    const std::vector<float> dark = scaled(0.92f), light = scaled(1.05f);
    paint(
        image, 0xE07B00FF, [&](float x, float y) { return inPolygon(x * 0.92f, y * 0.92f, shape); }, &dark);
    paint(
        image, 0xFFD23CFF, [&](float x, float y) { return inPolygon(x * 1.05f, y * 1.05f, shape); }, &light);
    return image;
}

Image drawLock(int size) {
    Image image(size, size, 0);
    // The upper half of a ring, between radii 0.33 and 0.55, forms the shackle's arch.
    paint(image, 0xE6EDF5FF, [](float x, float y) {
        const float r = std::sqrt(x * x + (y - 0.15f) * (y - 0.15f));
        return y > 0.15f && r < 0.55f && r > 0.33f;
    });
    // The legs are centred at 0.44, midway between the ring's radii, and as wide as the ring is
    // thick. They overlap the arch above and the body below, so no gap shows.
    paint(image, 0xE6EDF5FF, [](float x, float y) {
        return (std::abs(x + 0.44f) < 0.11f || std::abs(x - 0.44f) < 0.11f) && y > -0.1f && y < 0.2f;
    });
    // Painted after the legs, so the body hides their lower ends.
    paint(image, 0xFFC93CFF, [](float x, float y) { return std::abs(x) < 0.7f && y < 0.0f && y > -0.85f; });
    // The keyhole: a round hole with a slot running down from its centre.
    paint(image, 0x8A5A00FF, [](float x, float y) {
        return x * x + (y + 0.35f) * (y + 0.35f) < 0.02f || (std::abs(x) < 0.05f && y < -0.35f && y > -0.62f);
    });
    return image;
}

Image drawStar(int size, uint32_t fillRgba, uint32_t edgeRgba) {
    Image image(size, size, 0);
    // Both stars share a centre, so the smaller fill leaves a border in the edge colour.
    const auto edge = starPoints(0.98f), fill = starPoints(0.8f);
    paint(
        image, edgeRgba, [&](float x, float y) { return inPolygon(x, y, edge); }, &edge);
    paint(
        image, fillRgba, [&](float x, float y) { return inPolygon(x, y, fill); }, &fill);
    return image;
}

Image drawTrophy(int size) {
    Image image(size, size, 0);
    // Keeping only the heights from 0.1 to 0.7 cuts the ring into two arcs, one handle on each
    // side.
    paint(image, 0xC98A10FF, [](float x, float y) {
        const float r = std::sqrt(x * x + (y - 0.45f) * (y - 0.45f));
        return (std::abs(x) < 0.9f && r > 0.55f && r < 0.72f && y < 0.7f && y > 0.1f);
    });
    // The lower part of an ellipse centred on the rim at y 0.8, where the cup is widest, about
    // 0.57 to each side.
    paint(image, 0xFFC93CFF, [](float x, float y) {
        return y > -0.2f && y < 0.8f && x * x * 1.3f + (y - 0.8f) * (y - 0.8f) * 0.6f < 0.42f;
    });
    paint(image, 0xFFC93CFF, [](float x, float y) { return std::abs(x) < 0.12f && y < -0.15f && y > -0.6f; });
    paint(image, 0xC98A10FF, [](float x, float y) { return std::abs(x) < 0.5f && y < -0.6f && y > -0.9f; });
    return image;
}

Image drawRays(int size, uint32_t rgba, int rays) {
    Image image(size, size, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size * 2.0f - 1.0f, v = (y + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v);
            // The corners outside the circle stay transparent.
            if (r > 1.0f) continue;
            const float angle = std::atan2(v, u);
            // Peaks rays times round the circle. The count is a whole number, so the wave meets
            // itself where atan2 jumps from pi to -pi and no seam shows.
            const float beam = 0.5f + 0.5f * std::cos(angle * static_cast<float>(rays));
            const float fall = (1.0f - r) * (1.0f - r);
            // Squaring the beam narrows the rays, and the second term adds a faint glow between
            // them. Halfway out fall is 0.25, giving 0.41 on a ray and 0.06 between two; at the
            // centre the sum passes 1 and is clamped.
            const float a = std::clamp(beam * beam * fall * 1.4f + fall * 0.25f, 0.0f, 1.0f);
            image.setPixel(x, y, withAlpha(rgba, a));
        }
    return image;
}

void registerGameArt(Resources& resources) {
    // The coin stands for the whole set, so registering it elsewhere first would keep the other
    // pictures from being registered.
    if (resources.exists(art::kCoin)) return;
    resources.registerSharedImage(art::kCoin, kArtSize, kArtSize, [] { return drawCoin(); });
    resources.registerSharedImage(art::kGem, kArtSize, kArtSize, [] { return drawGem(); });
    resources.registerSharedImage(art::kCash, kArtSize, kArtSize, [] { return drawCash(); });
    resources.registerSharedImage(art::kBolt, kArtSize, kArtSize, [] { return drawBolt(); });
    resources.registerSharedImage(art::kLock, kArtSize, kArtSize, [] { return drawLock(); });
    // Earned and unearned stars are one shape in two colour pairs, so they line up when swapped.
    resources.registerSharedImage(art::kStar, kArtSize, kArtSize,
                                  [] { return drawStar(kArtSize, 0xFFC93CFF, 0xC98A10FF); });
    resources.registerSharedImage(art::kStarBasic, kArtSize, kArtSize,
                                  [] { return drawStar(kArtSize, 0x5A6A8CFF, 0x3A4766FF); });
    resources.registerSharedImage(art::kTrophy, kArtSize, kArtSize, [] { return drawTrophy(); });
    // The size is given twice, to the registration and to the drawing; the two must agree.
    resources.registerSharedImage(art::kRays, kRaysSize, kRaysSize,
                                  [] { return drawRays(kRaysSize, 0xFFF2B0FF, 10); });
}

std::shared_ptr<const Image> gameArt(Engine& engine, const std::string& path) {
    // Cheap to repeat on each load, as it returns at once when the coin is known.
    registerGameArt(engine.resources());
    return engine.resources().loadImage(path);
}

}  // namespace mr
