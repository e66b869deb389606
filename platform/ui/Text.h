#pragma once
// A label: UTF-8 text with the colour markup of RichText.h, a font size in canvas units, nine-way
// alignment, word wrap, line spacing and best fit (the largest size between minSize and maxSize that
// fits the rectangle). Measuring works without a window.

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace mr::ui {

struct LaidGlyph {
    Rect box;               // local canvas units
    glm::ivec4 texel{0};    // atlas texels
    glm::vec4 color{1.0f};  // the markup's colour when tagged
    bool tagged = false;    // false: drawn in the label's own colour
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;
    glm::vec2 size{0.0f};  // extent of the lines, canvas units
    Rect ink;              // the glyphs' bounds in local units (empty without glyphs)
    int lineCount = 0;
    float fontSize = 0.0f;  // after best fit, canvas units
    bool fits = true;       // the lines fit the rectangle
};

class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    float fontSize = 40.0f;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool richText = true;
    bool wordWrap = true;
    float lineSpacing = 1.0f;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;

    // The laid-out glyphs for the current rectangle (cached until something changes).
    const TextLayout& layout();
    // Size the text takes on one line per paragraph, canvas units.
    glm::vec2 preferredSize();
    // What a reader sees: the text with its markup removed.
    std::string visibleText() const;

    Rect localBounds() override;
    void populate(UiMesh& mesh, FontLibrary& fonts, const glm::vec4& tint,
                  const glm::vec4* overrideColor) override;

private:
    struct Key {
        std::string text;
        float fontSize, lineSpacing, minSize, maxSize, scale;
        glm::vec2 rectSize;
        TextAnchor alignment;
        bool bold, richText, wordWrap, bestFit;
        uint64_t generation;
        bool operator==(const Key&) const = default;
    };
    Key currentKey(FontLibrary& fonts) const;
    bool upToDate(FontLibrary& fonts) const;
    TextLayout build(FontLibrary& fonts, const Key& key, int pixelSize, bool wrap, bool place) const;

    Key key_{};
    bool hasLayout_ = false;
    TextLayout layout_;
};

}  // namespace mr::ui
