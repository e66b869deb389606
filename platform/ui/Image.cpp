/*
 * Turns an image's settings into textured triangles in local units. populate() picks the texture
 * (the sprite or the font atlas), works out the rectangle and cuts it into one piece or up to
 * nine. emit() then draws the pieces whole or clipped to the fill, while a radial fill ignores
 * them and fans out over the full rectangle. Texture and gradient have to be set on the mesh
 * before the triangles they apply to.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

namespace mr::ui {
namespace {
// Nine pieces whose corners keep dest border sizes; uv borders are cut from the source the same way.
void slice(const Rect& r, const Rect& uv, glm::vec4 dest, glm::vec4 src, std::vector<ImagePiece>& out) {
    // dest/src: left, bottom, right, top; scaled down together if the rectangle is too small
    const float sx = dest.x + dest.z > r.width() ? r.width() / (dest.x + dest.z) : 1.0f;
    // Borders of 30 and 30 in a height of 40 scale by 2/3 to 20 and 20, which leaves the middle
    // row no height. Each axis shrinks on its own.
    const float sy = dest.y + dest.w > r.height() ? r.height() / (dest.y + dest.w) : 1.0f;
    dest *= glm::vec4(sx, sy, sx, sy);
    const float xs[4] = {r.min.x, r.min.x + dest.x, r.max.x - dest.z, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + dest.y, r.max.y - dest.w, r.max.y};
    const float us[4] = {uv.min.x, uv.min.x + src.x, uv.max.x - src.z, uv.max.x};
    const float vs[4] = {uv.max.y, uv.max.y - src.y, uv.min.y + src.w, uv.min.y};  // bottom to top
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect p{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}};
            if (p.empty()) continue;
            // vs falls as j rises, so vs[j + 1] is the smaller value and the rectangle keeps its
            // min below its max.
            out.push_back({p, Rect{{us[i], vs[j + 1]}, {us[i + 1], vs[j]}}});
        }
}

// A fan from the centre sweeping fill of a full turn, in the square's own angles (corners at 45°).
void radial(UiMesh& mesh, const Rect& r, const Rect& uv, float fill, int origin, bool clockwise,
            const glm::vec4& color) {
    // Origins 0 to 3 start at the bottom, right, top and left, with y up.
    const float startDeg[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float a0 = startDeg[std::clamp(origin, 0, 3)];
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = fill * 360.0f;
    std::vector<float> steps{0.0f};
    // Each corner inside the sweep becomes a step, as a triangle spanning a corner would cut it
    // off. From the top, clockwise, a quarter fill sweeps 90 degrees and passes one corner at 45,
    // so the steps are 0, 45 and 90: two triangles.
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        float t = std::fmod(dir > 0 ? corner - a0 : a0 - corner, 360.0f);
        if (t < 0) t += 360.0f;
        if (t > 0.0f && t < sweep) steps.push_back(t);
    }
    std::sort(steps.begin(), steps.end());
    steps.push_back(sweep);
    auto at = [&](float t, glm::vec2& pos, glm::vec2& tex) {
        const float a = glm::radians(a0 + dir * t);
        glm::vec2 d(std::cos(a), std::sin(a));
        // Pushes the direction out to the edge of a square from -1 to 1, so 45 degrees gives (1,
        // 1); the next lines stretch that square over the rectangle.
        d /= std::max(std::abs(d.x), std::abs(d.y));
        const glm::vec2 f = (d + 1.0f) * 0.5f;
        pos = r.min + f * r.size();
        tex = {uv.min.x + f.x * (uv.max.x - uv.min.x), uv.max.y - f.y * (uv.max.y - uv.min.y)};
    };
    const glm::vec2 c = r.center(), uc = uv.center();
    for (size_t k = 0; k + 1 < steps.size(); ++k) {
        glm::vec2 p0, p1, t0, t1;
        at(steps[k], p0, t0);
        at(steps[k + 1], p1, t1);
        mesh.triangle(c, p0, p1, uc, t0, t1, color);
    }
}
}  // namespace

// One sprite pixel becomes one canvas unit. Both anchors end at anchorMin, so an image stretched
// between two anchors stops stretching.
void Image::setNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

void Image::populate(UiMesh& mesh, FontLibrary& fonts, const glm::vec4& tint,
                     const glm::vec4* overrideColor) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    // An override brings its own colour but is faded by the image's alpha, so a half-transparent
    // image casts a fainter shadow; the transition tint is left out.
    const glm::vec4 c = (overrideColor ? glm::vec4(glm::vec3(*overrideColor), overrideColor->a * color.a)
                                       : color * transitionTint) *
                        tint;
    if (c.a <= 0.0f) return;

    Rect r = rt->rect();
    Rect uv{{0.0f, 0.0f}, {1.0f, 1.0f}};
    const bool rounded = !sprite && cornerRadius > 0.0f;
    if (sprite && !sprite->empty()) {
        mesh.setTexture(sprite.get(), UiSystem::of(engine()).textureVersion(sprite, spriteVersion));
        if (preserveAspect) {
            const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
            glm::vec2 size = r.size();
            if (size.x / size.y > aspect)
                size.x = size.y * aspect;
            else
                size.y = size.x / aspect;
            // The local origin is the pivot, so -min / size recovers it: a min of -50 in a size of
            // 100 is 0.5. A 200x100 sprite in a 100x100 rectangle becomes 100x50 and is moved up
            // by 25, half the spare room.
            const glm::vec2 pivot = -r.min / glm::max(r.size(), glm::vec2(1e-6f));
            r = Rect::fromSize(r.min + (r.size() - size) * pivot, size);
        }
    } else {
        mesh.setTexture(&fonts.atlas(), fonts.version());
        uv = rounded ? fonts.discUv() : fonts.whiteUv();
    }

    const bool barFill =
        type == ImageType::Filled && fillAmount < 1.0f && fillMethod != FillMethod::Radial360;
    std::vector<ImagePiece> pieces;
    if (rounded) {
        const float radius = std::min({cornerRadius, r.width() * 0.5f, r.height() * 0.5f});
        const glm::vec2 half = uv.size() * 0.5f;
        Rect shape = r;
        if (barFill) {
            // A rounded bar keeps both ends round: the shape shrinks to the fill, down to a circle's
            // width, below which it is cut.
            const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            // With length 200 and radius 10, a fill of 0.3 gives 60. A fill of 0.05 gives 10,
            // which is raised to 20 here and cut back to 10 in emit().
            const float length = std::max(r.size()[axis] * std::clamp(fillAmount, 0.0f, 1.0f), 2.0f * radius);
            if (fillOrigin == 1)
                shape.min[axis] = r.max[axis] - length;
            else
                shape.max[axis] = r.min[axis] + length;
        }
        slice(shape, uv, glm::vec4(radius), glm::vec4(half.x, half.y, half.x, half.y), pieces);
    } else if (type == ImageType::Sliced && sprite && !sprite->empty() && sliceBorder != glm::vec4(0.0f)) {
        const glm::vec2 texSize(static_cast<float>(sprite->width), static_cast<float>(sprite->height));
        // Texture borders are fractions of the sprite, 16 of 64 pixels being 0.25; sliceScale
        // changes only their size on screen.
        slice(r, uv, sliceBorder * sliceScale, sliceBorder / glm::vec4(texSize, texSize), pieces);
    } else {
        pieces.push_back({r, uv});
    }

    // Shadows and outlines keep their flat colour.
    const bool gradient = !overrideColor && gradientTop.a > 0.0f;
    // The gradient spans the whole RectTransform, even where preserving the aspect made the drawn
    // part smaller.
    if (gradient)
        mesh.setGradient(true, c, gradientTop * transitionTint * tint, rt->rect().min.y, rt->rect().max.y);
    emit(mesh, r, uv, pieces, c);
    // Switched off so that it does not carry over to whatever is added to the mesh next.
    if (gradient) mesh.setGradient(false);
}

void Image::emit(UiMesh& mesh, const Rect& r, const Rect& uv, const std::vector<ImagePiece>& pieces,
                 const glm::vec4& c) const {
    if (type != ImageType::Filled || fillAmount >= 1.0f) {
        for (const auto& p : pieces) mesh.quad(p.pos, p.uv, c);
        return;
    }
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    if (fillMethod == FillMethod::Radial360) {
        radial(mesh, r, uv, fill, fillOrigin, fillClockwise, c);
        return;
    }
    // The limit is taken from the full rectangle and shared by all pieces, so the cut lies at the
    // same place across a sliced image: a width of 200 at 0.25 keeps the left 50, or the right 50
    // with origin 1.
    Rect limit = r;
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == 1)
            limit.min.x = r.max.x - r.width() * fill;
        else
            limit.max.x = r.min.x + r.width() * fill;
    } else {
        if (fillOrigin == 1)
            limit.min.y = r.max.y - r.height() * fill;
        else
            limit.max.y = r.min.y + r.height() * fill;
    }
    for (const auto& p : pieces) mesh.quadClipped(p.pos, p.uv, limit, c);
}

}  // namespace mr::ui
