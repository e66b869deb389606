/*
 * Turns quads and triangles into vertices appended to the caller's draw list, opening a draw
 * command only when the last one cannot be extended. The transform, offset, clip, texture and
 * gradient set beforehand stay in force for all later shapes until set again. Each shape first
 * reserves its vertex count through beginTriangles and then pushes exactly that many vertices,
 * which keeps the command ranges in step with the vertex array.
 */
#include "platform/ui/UiMesh.h"

namespace mr::ui {

void UiMesh::beginTriangles(uint32_t vertices) {
    const auto first = static_cast<uint32_t>(out_.vertices.size());
    if (!out_.commands.empty()) {
        DrawCommand2D& last = out_.commands.back();
        // The rectangles matter only while clipping is on; two unclipped commands match whatever
        // rectangle was last set.
        const bool sameClip = last.clip == clip_ &&
                              (!clip_ || (last.clipMin == clipRect_.min && last.clipMax == clipRect_.max));
        // The range must also end where the new vertices start: a command with first 12 and count
        // 6 can only grow when the array holds 18.
        if (last.texture == texture_ && last.textureVersion == version_ && sameClip &&
            last.firstVertex + last.vertexCount == first) {
            last.vertexCount += vertices;
            return;
        }
    }
    DrawCommand2D c;
    c.texture = texture_;
    c.textureVersion = version_;
    c.firstVertex = first;
    c.vertexCount = vertices;
    c.clip = clip_;
    if (clip_) {
        c.clipMin = clipRect_.min;
        c.clipMax = clipRect_.max;
    }
    out_.commands.push_back(c);
}

void UiMesh::vertex(glm::vec2 p, glm::vec2 uv, const glm::vec4& color) {
    // The offset is added before the matrix, so it scales and rotates with the element.
    const glm::vec4 s = matrix_ * glm::vec4(p + offset_, 0.0f, 1.0f);
    glm::vec4 c = color;
    if (gradient_) {
        const float span = gradientY1_ - gradientY0_;
        // The height is read without the offset, so a shifted copy keeps the same colours. With y0
        // = 0 and y1 = 20, a vertex at 5 gets t = 0.25, a quarter of the way from bottom to top; a
        // zero span gives the bottom colour.
        const float t = span != 0.0f ? glm::clamp((p.y - gradientY0_) / span, 0.0f, 1.0f) : 0.0f;
        c = glm::mix(gradientBottom_, gradientTop_, t);
    }
    out_.vertices.push_back(Vertex2D{glm::vec2(s), uv, c});
}

void UiMesh::quad(const Rect& r, const Rect& uv, const glm::vec4& color) {
    if (r.empty() || color.a <= 0.0f) return;
    beginTriangles(6);
    // uv.min is the top-left texel corner, so the bottom edge takes uv.max.y
    const glm::vec2 bl = r.min, tl{r.min.x, r.max.y}, tr = r.max, br{r.max.x, r.min.y};
    const glm::vec2 ubl{uv.min.x, uv.max.y}, utl = uv.min, utr{uv.max.x, uv.min.y}, ubr = uv.max;
    vertex(bl, ubl, color);
    vertex(tl, utl, color);
    vertex(tr, utr, color);
    vertex(bl, ubl, color);
    vertex(tr, utr, color);
    vertex(br, ubr, color);
}

void UiMesh::quadClipped(const Rect& r, const Rect& uv, const Rect& limit, const glm::vec4& color) {
    const Rect c = r.intersect(limit);
    if (c.empty()) return;
    const glm::vec2 size = r.size();
    auto u = [&](float x) { return uv.min.x + (x - r.min.x) / size.x * (uv.max.x - uv.min.x); };
    // v runs downwards: the rectangle's top maps to uv.min.y
    auto v = [&](float y) { return uv.min.y + (r.max.y - y) / size.y * (uv.max.y - uv.min.y); };
    // A bar 100 wide with u from 0 to 1, limited to its left 30, gets u from 0 to 0.3, so the
    // picture is cut and not squeezed.
    quad(c, Rect{{u(c.min.x), v(c.max.y)}, {u(c.max.x), v(c.min.y)}}, color);
}

void UiMesh::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 uva, glm::vec2 uvb, glm::vec2 uvc,
                      const glm::vec4& color) {
    if (color.a <= 0.0f) return;
    beginTriangles(3);
    vertex(a, uva, color);
    vertex(b, uvb, color);
    vertex(c, uvc, color);
}

}  // namespace mr::ui
