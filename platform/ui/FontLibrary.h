#pragma once
// Glyphs for UI text: DejaVu Sans (regular and bold) through SDL2_ttf, rasterised on demand at whole
// pixel sizes into one growing atlas image. The atlas also holds a white block and a disc that plain
// and rounded images draw from, so most of a screen batches into one texture. Without the font
// files a built-in 5x7 pixel font stands in. Needs no video device.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "platform/resources/Image.h"
#include "platform/ui/UiTypes.h"

struct _TTF_Font;

namespace mr::ui {

struct Glyph {
    Rect box;             // ink rectangle in pixels, relative to the pen on the baseline (y up)
    glm::ivec4 texel{0};  // x, y, width, height in the atlas; zero size for blanks
    float advance = 0.0f;
};

struct FontMetrics {
    float ascent = 0.0f;    // pixels above the baseline
    float descent = 0.0f;   // pixels below the baseline, negative
    float lineSkip = 0.0f;  // baseline to baseline
};

class FontLibrary {
public:
    // Looks for fonts/DejaVuSans.ttf and fonts/DejaVuSans-Bold.ttf in that folder.
    explicit FontLibrary(const std::filesystem::path& fontFolder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Opens the library for that folder on a worker (FreeType's set-up, the face files, the atlas)
    // while the caller does other work, such as opening the window; nothing else may use SDL_ttf
    // until the library is taken.
    static void openInBackground(const std::filesystem::path& fontFolder);
    // The library opened in the background for that folder, once it is open; nullptr when none is.
    static std::unique_ptr<FontLibrary> takeOpened(const std::filesystem::path& fontFolder);

    bool usingBuiltInFont() const { return fonts_[0].empty(); }
    FontMetrics metrics(bool bold, int pixelSize);
    const Glyph& glyph(bool bold, int pixelSize, char32_t codepoint);
    // The pen's advance for the glyph, without rasterising it: laying text out at sizes it is never
    // drawn at (best fit tries several) costs no atlas space.
    float advance(bool bold, int pixelSize, char32_t codepoint);
    float kerning(bool bold, int pixelSize, char32_t left, char32_t right);

    const mr::Image& atlas() const { return *atlas_; }
    // Bumped whenever the atlas pixels change.
    uint64_t version() const { return version_; }
    // Bumped when glyph positions in the atlas change (a full atlas was cleared); cached layouts redo.
    uint64_t generation() const { return generation_; }
    Rect uvOf(const glm::ivec4& texel) const;
    Rect whiteUv() const { return uvOf(white_); }
    // The disc texture and its radius in texels: 9-sliced it gives rounded rectangles.
    Rect discUv() const { return uvOf(disc_); }
    float discRadius() const { return kDiscRadius; }

    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 256;
    static constexpr float kDiscRadius = 64.0f;

private:
    _TTF_Font* font(bool bold, int pixelSize);
    glm::ivec4 allocate(int w, int h);
    void resetAtlas();
    Glyph rasterise(bool bold, int pixelSize, char32_t codepoint);
    float measure(_TTF_Font* font, char32_t codepoint) const;
    Glyph builtInGlyph(int pixelSize, char32_t codepoint);

    std::filesystem::path fonts_[2];  // regular, bold; empty when missing
    // One face per weight, set to the size asked for last: a face opened per size had the hinter
    // study the whole font again each time, most of what laying out a best-fit label cost.
    struct Face {
        _TTF_Font* font = nullptr;
        int pixelSize = 0;
        bool failed = false;
    };
    Face faces_[2];
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> advances_;  // outlives an atlas reset: no texels involved
    std::unordered_map<uint64_t, FontMetrics> metrics_;
    std::unordered_map<uint64_t, glm::ivec4> builtInTexels_;
    std::unique_ptr<mr::Image> atlas_;
    uint64_t version_ = 1;
    uint64_t generation_ = 1;
    glm::ivec4 white_{0}, disc_{0};
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool ttfReady_ = false;
};

}  // namespace mr::ui
