#pragma once
// A tiny anti-aliased painter for the icons drawn at start-up. Shapes are signed distance
// functions in unit coordinates (0..1 across the image, y pointing down), filled with a colour.

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <initializer_list>
#include <vector>

#include "platform/resources/Image.h"

namespace mr {

struct IconShape {
    // < 0 inside, in unit coordinates; changes no faster than the point moves (fills rely on it).
    std::function<float(glm::vec2)> distance;
    glm::vec2 min{0.0f}, max{1.0f};  // bounds, so fills touch only the pixels they need

    static IconShape circle(glm::vec2 center, float radius);
    static IconShape ellipse(glm::vec2 center, glm::vec2 radii, float angleDeg = 0.0f);
    static IconShape box(glm::vec2 center, glm::vec2 halfSize, float cornerRadius = 0.0f,
                         float angleDeg = 0.0f);
    static IconShape polygon(std::initializer_list<glm::vec2> convexPoints);
    static IconShape capsule(glm::vec2 a, glm::vec2 b, float radius);
    // The part of a inside b.
    static IconShape intersect(IconShape a, IconShape b);
};

class IconsCanvas {
public:
    explicit IconsCanvas(int size);
    // Blends the shape over what is drawn; colour is 0xRRGGBBAA.
    void fill(const IconShape& shape, uint32_t rgba);
    Image take() { return std::move(image_); }

private:
    Image image_;
};

}  // namespace mr
