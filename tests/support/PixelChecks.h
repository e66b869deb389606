#pragma once
// What a player would notice in a captured frame, checked at known places: the colour of a region,
// something drawn in a region (a label's letters, a racer on the road), a point of the world inside
// the picture, and a UI element lying on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/resources/Image.h"
#include "platform/ui/RectTransform.h"

namespace mr::test {

// A rectangle of the picture in pixels from its top-left corner (Image rows run top to bottom).
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A screen rectangle (pixels from the bottom-left, as the UI lays out) as picture pixels, cut to the
// picture.
inline PixelRect pictureRect(const Image& img, const ui::Rect& screen) {
    const int x0 = std::clamp(static_cast<int>(std::floor(screen.min.x)), 0, img.width);
    const int x1 = std::clamp(static_cast<int>(std::ceil(screen.max.x)), 0, img.width);
    const int y0 = std::clamp(img.height - static_cast<int>(std::ceil(screen.max.y)), 0, img.height);
    const int y1 = std::clamp(img.height - static_cast<int>(std::floor(screen.min.y)), 0, img.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// The element's laid-out rectangle in picture pixels.
inline PixelRect pictureRectOf(const Image& img, GameObject& element) {
    auto* rt = element.getComponent<ui::RectTransform>();
    return rt ? pictureRect(img, rt->worldRect()) : PixelRect{};
}

inline glm::vec3 rgbAt(const Image& img, int x, int y) {
    const uint32_t p = img.pixel(x, y);
    return glm::vec3((p >> 24) & 0xFF, (p >> 16) & 0xFF, (p >> 8) & 0xFF) / 255.0f;
}

inline float colourDistance(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = glm::abs(a - b);
    return std::max({d.r, d.g, d.b});
}

inline glm::vec3 meanColour(const Image& img, PixelRect r) {
    glm::vec3 sum(0.0f);
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x, ++n) sum += rgbAt(img, x, y);
    return n ? sum / static_cast<float>(n) : sum;
}

// Share of the region's pixels within tolerance (the largest channel difference, 0..1) of colour.
inline float shareNear(const Image& img, PixelRect r, glm::vec3 colour, float tolerance = 0.12f) {
    int near = 0, n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x, ++n)
            if (colourDistance(rgbAt(img, x, y), colour) <= tolerance) ++near;
    return n ? static_cast<float>(near) / static_cast<float>(n) : 0.0f;
}

// The region's commonest colour (to 1/16 per channel).
inline glm::vec3 commonestColour(const Image& img, PixelRect r) {
    std::map<uint32_t, int> counts;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) ++counts[(img.pixel(x, y) >> 12) & 0xF0F0F];
    uint32_t best = 0;
    int most = -1;
    for (auto [key, count] : counts)
        if (count > most) most = count, best = key;
    // The middle of the 1/16 bucket.
    return glm::vec3(((best >> 16) & 0xF) * 16 + 8, ((best >> 8) & 0xF) * 16 + 8, (best & 0xF) * 16 + 8) /
           255.0f;
}

// Share of the region's pixels unlike its commonest colour: letters on a card, a racer on the road.
inline float shareUnlikeCommonest(const Image& img, PixelRect r, float tolerance = 0.15f) {
    return r.w > 0 && r.h > 0 ? 1.0f - shareNear(img, r, commonestColour(img, r), tolerance) : 0.0f;
}

// Where a world point shows in the picture (top-left origin); nothing when it is behind the camera.
inline std::optional<glm::ivec2> pictureOf(const Image& img, const Camera& camera, glm::vec3 world) {
    const glm::vec3 s = camera.worldToScreenPoint(world);
    if (s.z <= 0.0f) return std::nullopt;
    return glm::ivec2(static_cast<int>(std::lround(s.x)), img.height - static_cast<int>(std::lround(s.y)));
}

inline bool insidePicture(const Image& img, glm::ivec2 p, int margin = 0) {
    return p.x >= margin && p.y >= margin && p.x < img.width - margin && p.y < img.height - margin;
}

// Whether the element lies wholly on the screen (within slack pixels), with its rectangle when not.
inline ::testing::AssertionResult onScreen(const Image& img, GameObject& element, float slack = 1.0f) {
    auto* rt = element.getComponent<ui::RectTransform>();
    if (!rt) return ::testing::AssertionFailure() << element.name() << " has no rectangle";
    const ui::Rect r = rt->worldRect();
    if (r.width() <= 0.0f || r.height() <= 0.0f)
        return ::testing::AssertionFailure() << element.name() << " has no size";
    if (r.min.x < -slack || r.min.y < -slack || r.max.x > img.width + slack || r.max.y > img.height + slack)
        return ::testing::AssertionFailure()
               << element.name() << " at (" << r.min.x << ", " << r.min.y << ")-(" << r.max.x << ", "
               << r.max.y << ") leaves the " << img.width << "x" << img.height << " screen";
    return ::testing::AssertionSuccess();
}

}  // namespace mr::test
