#include "profile/IconsCanvas.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace mr {
namespace {

// A turn by angleDeg, its cosine and sine worked out once per shape rather than at every pixel.
struct Turn {
    float c, s;
    explicit Turn(float angleDeg)
        : c(std::cos(glm::radians(angleDeg))), s(std::sin(glm::radians(angleDeg))) {}
    glm::vec2 operator()(glm::vec2 p) const { return {c * p.x - s * p.y, s * p.x + c * p.y}; }
};

IconShape around(glm::vec2 center, float reach, std::function<float(glm::vec2)> distance) {
    return {std::move(distance), center - glm::vec2(reach), center + glm::vec2(reach)};
}

// lround for the non-negative values a blend gives, without the library call: in double, v + 0.5
// is exact for every float below 256, so truncating it rounds halves up just as lround does.
uint8_t roundToByte(float v) {
    return static_cast<uint8_t>(static_cast<int>(static_cast<double>(v) + 0.5));
}

}  // namespace

IconShape IconShape::circle(glm::vec2 center, float radius) {
    return around(center, radius, [=](glm::vec2 p) { return glm::length(p - center) - radius; });
}

IconShape IconShape::ellipse(glm::vec2 center, glm::vec2 radii, float angleDeg) {
    // Scaled-circle distance: exact on the axes, close enough elsewhere for a one-pixel edge.
    return around(center, std::max(radii.x, radii.y), [=, turn = Turn(-angleDeg)](glm::vec2 p) {
        const glm::vec2 q = turn(p - center) / radii;
        return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
    });
}

IconShape IconShape::box(glm::vec2 center, glm::vec2 halfSize, float cornerRadius, float angleDeg) {
    return around(center, glm::length(halfSize), [=, turn = Turn(-angleDeg)](glm::vec2 p) {
        const glm::vec2 q = glm::abs(turn(p - center)) - halfSize + glm::vec2(cornerRadius);
        return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - cornerRadius;
    });
}

IconShape IconShape::polygon(std::initializer_list<glm::vec2> convexPoints) {
    std::vector<glm::vec2> pts(convexPoints);
    float area = 0.0f;
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = 0; i < pts.size(); ++i) {
        const glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
        area += a.x * b.y - b.x * a.y;
        lo = glm::min(lo, a);
        hi = glm::max(hi, a);
    }
    const float winding = area >= 0.0f ? 1.0f : -1.0f;
    IconShape shape;
    shape.min = lo;
    shape.max = hi;
    shape.distance = [pts = std::move(pts), winding](glm::vec2 p) {
        float d = -1e9f;
        for (size_t i = 0; i < pts.size(); ++i) {
            const glm::vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            const glm::vec2 edge = glm::normalize(b - a);
            // Outward normal of the edge for the polygon's winding.
            const glm::vec2 normal = winding * glm::vec2(edge.y, -edge.x);
            d = std::max(d, glm::dot(p - a, normal));
        }
        return d;
    };
    return shape;
}

IconShape IconShape::capsule(glm::vec2 a, glm::vec2 b, float radius) {
    IconShape shape;
    shape.min = glm::min(a, b) - glm::vec2(radius);
    shape.max = glm::max(a, b) + glm::vec2(radius);
    shape.distance = [=](glm::vec2 p) {
        const glm::vec2 ab = b - a;
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
        return glm::length(p - (a + t * ab)) - radius;
    };
    return shape;
}

IconShape IconShape::intersect(IconShape a, IconShape b) {
    IconShape shape;
    shape.min = glm::max(a.min, b.min);
    shape.max = glm::min(a.max, b.max);
    shape.distance = [da = std::move(a.distance), db = std::move(b.distance)](glm::vec2 p) {
        return std::max(da(p), db(p));
    };
    return shape;
}

IconsCanvas::IconsCanvas(int size) : image_(size, size, 0) {}

void IconsCanvas::fill(const IconShape& shape, uint32_t rgba) {
    const int size = image_.width;
    const float scale = static_cast<float>(size);
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.min.x * scale)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.min.y * scale)) - 1);
    const int x1 = std::min(size - 1, static_cast<int>(std::ceil(shape.max.x * scale)) + 1);
    const int y1 = std::min(size - 1, static_cast<int>(std::ceil(shape.max.y * scale)) + 1);
    const float src[4] = {static_cast<float>((rgba >> 24) & 0xff), static_cast<float>((rgba >> 16) & 0xff),
                          static_cast<float>((rgba >> 8) & 0xff), static_cast<float>(rgba & 0xff) / 255.0f};
    auto coverageAt = [&](int x, int y) {
        const glm::vec2 p((static_cast<float>(x) + 0.5f) / scale, (static_cast<float>(y) + 0.5f) / scale);
        return std::clamp(0.5f - shape.distance(p) * scale, 0.0f, 1.0f);
    };
    auto blend = [&](int x, int y, float coverage) {
        const float a = src[3] * coverage;
        uint8_t* px = &image_.rgba[(static_cast<size_t>(y) * size + x) * 4];
        const float dstA = px[3] / 255.0f;
        const float outA = a + dstA * (1.0f - a);
        for (int c = 0; c < 3; ++c) {
            const float blended = (src[c] * a + px[c] * dstA * (1.0f - a)) / std::max(outA, 1e-6f);
            px[c] = roundToByte(std::clamp(blended, 0.0f, 255.0f));
        }
        px[3] = roundToByte(outA * 255.0f);
    };
    // A distance changes no faster than the point moves, so the distance at a tile's centre tells
    // when the whole tile is outside or wholly covered; only tiles on the outline are measured pixel
    // by pixel. The margin (in pixels) covers float error many times over.
    constexpr int kTile = 8;
    constexpr float kMargin = 0.05f;
    for (int ty = y0; ty <= y1; ty += kTile) {
        const int ty1 = std::min(y1, ty + kTile - 1);
        for (int tx = x0; tx <= x1; tx += kTile) {
            const int tx1 = std::min(x1, tx + kTile - 1);
            const float halfW = 0.5f * static_cast<float>(tx1 - tx),
                        halfH = 0.5f * static_cast<float>(ty1 - ty);
            const glm::vec2 mid((static_cast<float>(tx) + halfW + 0.5f) / scale,
                                (static_cast<float>(ty) + halfH + 0.5f) / scale);
            const float d = shape.distance(mid) * scale;
            const float reach = std::sqrt(halfW * halfW + halfH * halfH) + kMargin;
            if (d - reach >= 0.5f) continue;
            const bool covered = d + reach <= -0.5f;
            for (int y = ty; y <= ty1; ++y)
                for (int x = tx; x <= tx1; ++x) {
                    const float coverage = covered ? 1.0f : coverageAt(x, y);
                    if (coverage > 0.0f) blend(x, y, coverage);
                }
        }
    }
}

}  // namespace mr
