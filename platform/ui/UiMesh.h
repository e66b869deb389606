#pragma once
// Collects a canvas's triangles into a DrawList2D: graphics emit in their local canvas units, the
// mesh maps them to screen pixels and merges neighbours that share a texture and a clip rectangle.

#include <glm/glm.hpp>

#include "platform/render/DrawList2D.h"
#include "platform/ui/UiTypes.h"

namespace mr {
struct Image;
}

namespace mr::ui {

class UiMesh {
public:
    explicit UiMesh(DrawList2D& out) : out_(out) {}

    void setTransform(const glm::mat4& localToScreen) { matrix_ = localToScreen; }
    // An offset in local units added to every position (drop shadows, outlines).
    void setOffset(glm::vec2 offset) { offset_ = offset; }
    void setClip(bool on, const Rect& screenRect = {}) {
        clip_ = on;
        clipRect_ = screenRect;
    }
    // uv coordinates are normalised, (0, 0) at the image's top-left.
    void setTexture(const mr::Image* texture, uint64_t version) {
        texture_ = texture;
        version_ = version;
    }

    // While on, vertex colours run from bottom to top over local heights y0..y1 instead of the
    // colour passed in (gradient fills).
    void setGradient(bool on, const glm::vec4& bottom = {}, const glm::vec4& top = {}, float y0 = 0.0f,
                     float y1 = 1.0f) {
        gradient_ = on;
        gradientBottom_ = bottom;
        gradientTop_ = top;
        gradientY0_ = y0;
        gradientY1_ = y1;
    }

    void quad(const Rect& r, const Rect& uv, const glm::vec4& color);
    // The part of a quad inside limit, with uv cut to match (fill bars, sliced fills).
    void quadClipped(const Rect& r, const Rect& uv, const Rect& limit, const glm::vec4& color);
    void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 uva, glm::vec2 uvb, glm::vec2 uvc,
                  const glm::vec4& color);

    size_t triangleCount() const { return out_.vertices.size() / 3; }

private:
    void vertex(glm::vec2 p, glm::vec2 uv, const glm::vec4& color);
    void beginTriangles(uint32_t vertices);

    DrawList2D& out_;
    glm::mat4 matrix_{1.0f};
    glm::vec2 offset_{0.0f};
    bool clip_ = false;
    Rect clipRect_;
    const mr::Image* texture_ = nullptr;
    uint64_t version_ = 0;
    bool gradient_ = false;
    glm::vec4 gradientBottom_{1.0f}, gradientTop_{1.0f};
    float gradientY0_ = 0.0f, gradientY1_ = 1.0f;
};

}  // namespace mr::ui
