/*
 * Turns a string into coloured glyph quads. layout() returns a cached result while its inputs are
 * unchanged; otherwise build() splits the text into styled runs, decodes them to items, breaks
 * lines, stacks baselines and, when asked, places glyphs. Best fit and preferredSize() use build()
 * for measuring alone. populate() and localBounds() both start from layout(), so drawing and
 * bounds agree.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

namespace mr::ui {
namespace {
// Decodes UTF-8; malformed bytes read as U+FFFD.
void decodeUtf8(const std::string& s, std::vector<char32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a byte that can't start one.
        // For C3 A9 the length is 2, the lead keeps its low five bits, 3, and (3 << 6) | 0x29
        // gives U+00E9.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // The length test also keeps the continuation loop inside the string when a sequence is
        // cut off at its end.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : b & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // A bad sequence skips only its first byte, so C3 followed by 'A' reads as U+FFFD and then
        // 'A', not as one lost pair.
        i += ok ? len : 1;
    }
}

struct Item {
    char32_t cp;
    bool bold;
    int px;
    glm::vec4 color;
    bool tagged;
    float advance;
};

// Measures are in pixels. descent is negative below the baseline, which is why build() takes its
// minimum and subtracts it from the height.
struct Line {
    size_t begin, end;  // items [begin, end)
    float width = 0.0f, ascent = 0.0f, descent = 0.0f, skip = 0.0f;
};

float scaleOf(const Component& c) {
    if (auto* rt = c.getComponent<RectTransform>(); rt && rt->canvas()) return rt->canvas()->scaleFactor();
    if (auto* canvas = c.gameObject().getComponentInParent<Canvas>()) return canvas->scaleFactor();
    return 1.0f;
}
}  // namespace

std::string Text::visibleText() const {
    return richText ? stripRichText(text) : text;
}

// Snapshot of the inputs that decide whether a cached layout still holds. A field added to Key
// must also be compared in upToDate(), or changing it would leave the old layout in place.
Text::Key Text::currentKey(FontLibrary& fonts) const {
    const RectTransform* rt = getComponent<RectTransform>();
    return Key{text,
               fontSize,
               lineSpacing,
               minSize,
               maxSize,
               scaleOf(*this),
               rt ? rt->size() : glm::vec2(0.0f),
               alignment,
               bold,
               richText,
               wordWrap,
               bestFit,
               fonts.generation()};
}

// The same test as comparing currentKey with key_, without copying the text every frame.
bool Text::upToDate(FontLibrary& fonts) const {
    const RectTransform* rt = getComponent<RectTransform>();
    const Key& k = key_;
    return k.text == text && k.fontSize == fontSize && k.lineSpacing == lineSpacing && k.minSize == minSize &&
           k.maxSize == maxSize && k.scale == scaleOf(*this) &&
           k.rectSize == (rt ? rt->size() : glm::vec2(0.0f)) && k.alignment == alignment && k.bold == bold &&
           k.richText == richText && k.wordWrap == wordWrap && k.bestFit == bestFit &&
           k.generation == fonts.generation();
}

// The reference points at layout_, whose contents the next rebuild replaces.
const TextLayout& Text::layout() {
    FontLibrary& fonts = UiSystem::of(engine()).fonts();
    if (hasLayout_ && upToDate(fonts)) return layout_;
    Key key = currentKey(fonts);
    const float scale = key.scale;
    auto px = [&](float units) {
        return std::clamp(static_cast<int>(std::lround(units * scale)), FontLibrary::kMinPixelSize,
                          FontLibrary::kMaxPixelSize);
    };
    int size = px(fontSize);
    if (bestFit) {
        int lo = px(std::min(minSize, maxSize)), hi = px(std::max(minSize, maxSize));
        // Stays the answer when no size fits.
        size = lo;
        // Binary search for the largest fitting pixel size, which relies on smaller sizes fitting
        // whenever a larger one does. From 10..40, a fit at 25 moves on to 26..40 and a failure at
        // 33 to 26..32; at most five measurements are needed.
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (build(fonts, key, mid, wordWrap, false).fits) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    layout_ = build(fonts, key, size, wordWrap, true);
    // Rasterising may have started the atlas over; the key then carries the new generation.
    key.generation = fonts.generation();
    key_ = std::move(key);
    hasLayout_ = true;
    return layout_;
}

// Ignores wrapping and best fit, and isn't cached: each call measures the text anew.
glm::vec2 Text::preferredSize() {
    FontLibrary& fonts = UiSystem::of(engine()).fonts();
    const Key key = currentKey(fonts);
    const int size = std::clamp(static_cast<int>(std::lround(fontSize * key.scale)),
                                FontLibrary::kMinPixelSize, FontLibrary::kMaxPixelSize);
    return build(fonts, key, size, false, false).size;
}

// Works in whole-pixel font sizes and divides by scale on the way out. With place false it stops
// after measuring, leaving glyphs and ink empty.
TextLayout Text::build(FontLibrary& fonts, const Key& key, int basePx, bool wrap, bool place) const {
    const float scale = key.scale > 0.0f ? key.scale : 1.0f;
    const glm::vec2 boxPx = key.rectSize * scale;

    std::vector<TextRun> runs;
    if (key.richText)
        runs = parseRichText(key.text, color, key.bold);
    else
        runs.push_back(TextRun{key.text, color, key.bold, 0.0f});

    std::vector<Item> items;
    std::vector<char32_t> cps;
    for (const TextRun& run : runs) {
        cps.clear();
        decodeUtf8(run.text, cps);
        // A size given in the markup doesn't depend on basePx, so best fit can't shrink such a
        // run.
        const int runPx = run.size > 0.0f ? std::clamp(static_cast<int>(std::lround(run.size * scale)),
                                                       FontLibrary::kMinPixelSize, FontLibrary::kMaxPixelSize)
                                          : basePx;
        const bool tagged = run.color != color;
        for (char32_t cp : cps) {
            if (cp == '\r') continue;  // text from files may end lines with CR LF
            float adv = cp == '\n' ? 0.0f : fonts.advance(run.bold, runPx, cp);
            if (!items.empty() && items.back().px == runPx && items.back().bold == run.bold)
                adv += fonts.kerning(run.bold, runPx, items.back().cp, cp);
            items.push_back({cp, run.bold, runPx, run.color, tagged, adv});
        }
    }

    // Greedy line breaking at spaces; a word longer than the line breaks where it overflows.
    std::vector<Line> lines;
    size_t start = 0, lastSpace = SIZE_MAX;
    float x = 0.0f;
    bool brokeWord = false;  // a word wider than the line was split: best fit takes a smaller size
    // Ends the line before item end and opens the next at item next. A newline passes i + 1 and so
    // vanishes; a split word passes i twice and loses nothing.
    auto close = [&](size_t end, size_t next) {
        lines.push_back(Line{start, end});
        start = next;
        lastSpace = SIZE_MAX;
        x = 0.0f;
        for (size_t k = start; k < next; ++k) x += items[k].advance;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.cp == '\n') {
            close(i, i + 1);
            continue;
        }
        // Half a pixel of slack absorbs rounding. Spaces never cause a break, and i > start keeps
        // a character wider than the box from leaving an empty line.
        if (wrap && it.cp != ' ' && x + it.advance > boxPx.x + 0.5f && i > start) {
            // Breaks at the last space, which belongs to neither line, and re-adds the widths
            // already carried over. For "aa bbb" at 10 px per character in a 45 px box, the second
            // b would reach 50, so "aa" closes and x restarts at 10 for the first b.
            if (lastSpace != SIZE_MAX && lastSpace > start) {
                const size_t from = lastSpace + 1;
                lines.push_back(Line{start, lastSpace});
                start = from;
                lastSpace = SIZE_MAX;
                x = 0.0f;
                for (size_t k = from; k < i; ++k) x += items[k].advance;
            } else {
                close(i, i);
                brokeWord = true;
            }
        }
        if (it.cp == ' ') lastSpace = i;
        x += it.advance;
    }
    // Added even for empty text, so lines.back() below is valid and lineCount is at least 1.
    lines.push_back(Line{start, items.size()});

    const FontMetrics base = fonts.metrics(key.bold, basePx);
    float widest = 0.0f;
    for (Line& l : lines) {
        size_t end = l.end;
        while (end > l.begin && items[end - 1].cp == ' ') --end;  // trailing spaces take no room
        for (size_t k = l.begin; k < end; ++k) l.width += items[k].advance;
        l.ascent = base.ascent;
        l.descent = base.descent;
        l.skip = base.lineSkip;
        // Larger or bold runs can raise a line's metrics, but smaller ones never reduce them below
        // the base font's.
        for (size_t k = l.begin; k < l.end; ++k)
            if (items[k].px != basePx || items[k].bold != key.bold) {
                const FontMetrics m = fonts.metrics(items[k].bold, items[k].px);
                l.ascent = std::max(l.ascent, m.ascent);
                l.descent = std::min(l.descent, m.descent);
                l.skip = std::max(l.skip, m.lineSkip);
            }
        widest = std::max(widest, l.width);
    }
    std::vector<float> baselines(lines.size());
    float y = 0.0f;
    for (size_t i = 0; i < lines.size(); ++i) {
        // The first baseline lies one ascent down, later ones a scaled skip further: ascent 30,
        // skip 40 and spacing 1.5 give 30, 90, 150.
        y += i == 0 ? lines[i].ascent : lines[i].skip * key.lineSpacing;
        baselines[i] = y;
    }
    const float height = y - lines.back().descent;

    TextLayout out;
    out.lineCount = static_cast<int>(lines.size());
    out.size = glm::vec2(widest, height) / scale;
    out.fontSize = basePx / scale;
    out.fits = height <= boxPx.y + 0.5f && widest <= boxPx.x + 0.5f && !brokeWord;
    if (!place) return out;

    const RectTransform* rt = getComponent<RectTransform>();
    const Rect r = rt ? rt->rect() : Rect{};
    const glm::vec2 align = anchorFraction(key.alignment);
    // With a box of 100, a height of 60 and align.y at 0.5, the text starts 20 px down. Text
    // taller than the box gives a negative top and sticks out.
    const float top = (boxPx.y - height) * (1.0f - align.y);
    for (size_t i = 0; i < lines.size(); ++i) {
        float pen = (boxPx.x - lines[i].width) * align.x;
        for (size_t k = lines[i].begin; k < lines[i].end; ++k) {
            const Item& it = items[k];
            const Glyph g = fonts.glyph(it.bold, it.px, it.cp);
            // A glyph without texels, such as a space, gets no quad, yet the pen still advances.
            if (g.texel.z > 0) {
                const float baseline = top + baselines[i];
                // pixels from the top-left corner, y down, to local units, y up
                const glm::vec2 a{pen + g.box.min.x, baseline - g.box.max.y};
                const glm::vec2 b{pen + g.box.max.x, baseline - g.box.min.y};
                LaidGlyph lg;
                // Flipping y swaps the corners: b, the lower one, supplies the minimum y. With
                // r.max.y at 50 and scale 2, an a.y of 20 becomes 40.
                lg.box = {{r.min.x + a.x / scale, r.max.y - b.y / scale},
                          {r.min.x + b.x / scale, r.max.y - a.y / scale}};
                lg.texel = g.texel;
                lg.color = it.color;
                lg.tagged = it.tagged;
                // The first glyph seeds the ink, or the default rectangle would be merged into it.
                out.ink = out.glyphs.empty()
                              ? lg.box
                              : Rect{glm::min(out.ink.min, lg.box.min), glm::max(out.ink.max, lg.box.max)};
                out.glyphs.push_back(lg);
            }
            pen += it.advance;
        }
    }
    return out;
}

// Glyphs can overflow the rectangle, so the bounds cover both it and the ink.
Rect Text::localBounds() {
    const Rect own = Graphic::localBounds();
    const TextLayout& l = layout();
    if (l.glyphs.empty()) return own;
    return {glm::min(own.min, l.ink.min), glm::max(own.max, l.ink.max)};
}

void Text::populate(UiMesh& mesh, FontLibrary& fonts, const glm::vec4& tint, const glm::vec4* overrideColor) {
    // Must precede the version read below, since laying out can rasterise glyphs and change the
    // atlas.
    const TextLayout& l = layout();
    mesh.setTexture(&fonts.atlas(), fonts.version());
    const glm::vec4 own = color * transitionTint;
    for (const LaidGlyph& g : l.glyphs) {
        // Tagged glyphs keep their markup colour and take only alpha from the label, so they fade
        // with it. An override replaces the colour of both kinds but still multiplies their alpha.
        glm::vec4 c = g.tagged ? glm::vec4(glm::vec3(g.color), g.color.a * own.a) : own;
        if (overrideColor) c = glm::vec4(glm::vec3(*overrideColor), overrideColor->a * c.a);
        mesh.quad(g.box, fonts.uvOf(g.texel), c * tint);
    }
}

}  // namespace mr::ui
