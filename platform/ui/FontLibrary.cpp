/*
 * Turns characters into texels of one shared atlas and into the numbers text layout needs. A glyph
 * missing from the cache is rasterised through SDL_ttf or scaled up from the built-in font, and
 * both take their space from a shelf packer that doubles the atlas height when it runs out. At the
 * height limit the atlas is cleared and the generation rises, so texel positions held from before
 * no longer apply. Metrics and advances have caches of their own, which a clear leaves alone.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <mutex>

#include "platform/core/Log.h"
#include "platform/ui/BuiltInFont.h"

namespace mr::ui {
namespace {
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasStartHeight = 512;
constexpr int kAtlasMaxHeight = 4096;

// Weight in bit 0, size from bit 1, code point from bit 16. Sizes are clamped to 256 before they
// get here, so they stay below the code point's bits. Bold 'A' (65) at 16 px is (65 << 16) + 33.
uint64_t glyphKey(bool bold, int px, char32_t cp) {
    return (static_cast<uint64_t>(cp) << 16) | (static_cast<uint64_t>(px) << 1) | (bold ? 1u : 0u);
}
uint32_t fontKey(bool bold, int px) {
    return (static_cast<uint32_t>(px) << 1) | (bold ? 1u : 0u);
}
bool isBlank(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0xA0 || cp == '\n' || cp == '\r';
}
float builtInAdvance(int px, char32_t cp) {
    // Six font pixels of an eight-pixel em, rounded before the tab factor so that a tab is exactly
    // four cells: 12 and 48 at 16 px.
    return std::round(6.0f * (px / 8.0f)) * (cp == '\t' ? 4.0f : 1.0f);
}

// The size the faces open at in the background; the first text sets its own size, as later ones do.
constexpr int kOpeningPixelSize = 16;

// The mutex guards the folder and the future. The worker never takes it, so waiting for the worker
// with the lock held cannot deadlock.
struct Opening {
    std::mutex mutex;
    std::filesystem::path folder;
    std::future<std::unique_ptr<FontLibrary>> library;
};
Opening& opening() {
    static Opening o;
    return o;
}
}  // namespace

void FontLibrary::openInBackground(const std::filesystem::path& folder) {
    Opening& o = opening();
    std::lock_guard lock(o.mutex);
    // A valid future is an opening nobody has taken yet; a further call is then ignored, even for
    // another folder.
    if (o.library.valid()) return;
    o.folder = folder;
    // The folder is captured by copy because the caller's reference may be gone while the worker
    // still runs.
    o.library = std::async(std::launch::async, [folder] {
        auto library = std::make_unique<FontLibrary>(folder);
        // Opening a face has the hinter study the whole font; setting a size later is cheap.
        library->font(false, kOpeningPixelSize);
        library->font(true, kOpeningPixelSize);
        return library;
    });
}

std::unique_ptr<FontLibrary> FontLibrary::takeOpened(const std::filesystem::path& folder) {
    Opening& o = opening();
    std::lock_guard lock(o.mutex);
    if (!o.library.valid() || o.folder != folder) return nullptr;
    // Blocks until the worker is done and leaves the future invalid, so each library is handed out
    // once and a new opening may start.
    return o.library.get();
}

FontLibrary::FontLibrary(const std::filesystem::path& folder) {
    // SDL_ttf counts its initialisations, so only a successful one is matched by TTF_Quit in the
    // destructor.
    ttfReady_ = TTF_Init() == 0;
    const char* names[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (int i = 0; i < 2; ++i) {
        const auto path = folder / names[i];
        std::error_code ec;
        if (!ttfReady_ || !std::filesystem::is_regular_file(path, ec)) continue;
        // A trial opening, so a damaged file counts as missing from the start; the face that draws
        // is opened on first use.
        if (TTF_Font* probe = TTF_OpenFont(path.string().c_str(), 16)) {
            TTF_CloseFont(probe);
            fonts_[i] = path;
        }
    }
    if (fonts_[0].empty()) {
        MR_LOG_WARN(
            "UI: no usable font at '%s'; text uses the built-in pixel font (the build copies DejaVuSans.ttf "
            "into assets/fonts/)",
            (folder / names[0]).string().c_str());
        // Bold is dropped too, so both weights use the built-in font and never mix with it.
        fonts_[1].clear();
    } else if (fonts_[1].empty()) {
        fonts_[1] = fonts_[0];  // bold text then reads as regular
    }
    atlas_ = std::make_unique<mr::Image>();
    resetAtlas();
}

FontLibrary::~FontLibrary() {
    // Faces have to be closed before SDL_ttf shuts down.
    for (Face& face : faces_)
        if (face.font) TTF_CloseFont(face.font);
    if (ttfReady_) TTF_Quit();
}

// Also the first set-up of the atlas. The white block and the disc are placed before any glyph, so
// they land on the same texels each time: white_ at (2, 2), disc_ at (7, 2).
void FontLibrary::resetAtlas() {
    *atlas_ = mr::Image(kAtlasWidth, kAtlasStartHeight, 0xFFFFFF00);
    // A clear texel on every side of every glyph, the atlas edges included (clamping would repeat a
    // glyph's own edge there), so a glyph draws the same wherever in the atlas it lands.
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    glyphs_.clear();
    builtInTexels_.clear();
    ++generation_;
    ++version_;

    const glm::ivec4 block = allocate(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) atlas_->setPixel(block.x + x, block.y + y, 0xFFFFFFFF);
    white_ = {block.x + 1, block.y + 1, 2, 2};  // the inner texels, so filtering never reaches the border

    const int d = static_cast<int>(kDiscRadius * 2);
    const glm::ivec4 area = allocate(d + 2, d + 2);
    disc_ = {area.x + 1, area.y + 1, d, d};
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            const float dx = x + 0.5f - kDiscRadius, dy = y + 0.5f - kDiscRadius;
            // A one-texel soft edge: a texel centre exactly on the radius gets half cover, alpha
            // 128, and half a texel further out gets none.
            const float cover = std::clamp(kDiscRadius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            atlas_->setPixel(disc_.x + x, disc_.y + y,
                             0xFFFFFF00u | static_cast<uint32_t>(cover * 255.0f + 0.5f));
        }
}

// Fills shelves from left to right, each as tall as its tallest entry, with a clear texel after
// every entry. At x 1000 a width of 30 needs 1031 of 1024 texels, so it opens a new shelf. A
// negative x in the result means the atlas is full, which callers must test before writing.
glm::ivec4 FontLibrary::allocate(int w, int h) {
    if (shelfX_ + w + 1 > atlas_->width) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    // Loops because one doubling may not be enough; the height goes 512, 1024, 2048, 4096 and then
    // the request fails.
    while (shelfY_ + h + 1 > atlas_->height) {
        if (atlas_->height * 2 > kAtlasMaxHeight) return {-1, -1, 0, 0};
        // Rows run top to bottom, so growing keeps every texel where it was.
        atlas_->rgba.resize(atlas_->rgba.size() * 2);
        // The added bytes are zero, which is transparent black; they become transparent white like
        // the rest, or filtering would darken glyph edges.
        const size_t oldBytes = atlas_->rgba.size() / 2;
        for (size_t i = oldBytes; i < atlas_->rgba.size(); i += 4)
            std::memcpy(&atlas_->rgba[i], "\xFF\xFF\xFF\x00", 4);
        atlas_->height *= 2;
        // The pixels changed but no texel moved, so the generation stays as it is.
        ++version_;
    }
    const glm::ivec4 r{shelfX_, shelfY_, w, h};
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return r;
}

// Divides by the current height, so UVs change when the atlas grows although texels do not: row
// 256 is 0.5 of 512 but 0.25 of 1024.
Rect FontLibrary::uvOf(const glm::ivec4& t) const {
    const glm::vec2 size(static_cast<float>(atlas_->width), static_cast<float>(atlas_->height));
    return {glm::vec2(t.x, t.y) / size, glm::vec2(t.x + t.z, t.y + t.w) / size};
}

// The face is shared by all sizes of a weight, so the pointer keeps this size only until the next
// call for the same weight. Null sends the callers to the built-in font.
_TTF_Font* FontLibrary::font(bool bold, int px) {
    const auto& path = fonts_[bold ? 1 : 0];
    if (path.empty()) return nullptr;
    Face& face = faces_[bold ? 1 : 0];
    if (face.failed) return nullptr;
    if (!face.font) {
        face.font = TTF_OpenFont(path.string().c_str(), px);
        if (!face.font) {
            MR_LOG_WARN("UI: cannot open '%s': %s", path.string().c_str(), TTF_GetError());
            // Remembered so that a file that fails is tried and logged once, not for every glyph.
            face.failed = true;
            return nullptr;
        }
        TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
        face.pixelSize = px;
    }
    if (face.pixelSize != px) {
        if (TTF_SetFontSize(face.font, px) != 0) {
            MR_LOG_WARN("UI: '%s' cannot be set to %d px: %s", path.string().c_str(), px, TTF_GetError());
            // pixelSize still holds the old size, so the next request for this one tries again.
            return nullptr;
        }
        face.pixelSize = px;
    }
    return face.font;
}

FontMetrics FontLibrary::metrics(bool bold, int px) {
    // Clamped before the key is made, so sizes 2 and 4 share one entry.
    px = std::clamp(px, kMinPixelSize, kMaxPixelSize);
    const uint64_t key = fontKey(bold, px);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    FontMetrics m;
    if (TTF_Font* f = font(bold, px)) {
        m.ascent = static_cast<float>(TTF_FontAscent(f));
        m.descent = static_cast<float>(TTF_FontDescent(f));
        m.lineSkip = static_cast<float>(TTF_FontLineSkip(f));
    } else {
        const float k = px / 8.0f;
        // At 16 px this gives an ascent of 16, a descent of -4 and a line skip of 20.
        m = {8.0f * k, -2.0f * k, 10.0f * k};
    }
    metrics_[key] = m;
    return m;
}

// The reference points into the cache and dies when the atlas is cleared, which a later call for
// another glyph can cause; copy the glyph to keep it longer.
const Glyph& FontLibrary::glyph(bool bold, int px, char32_t cp) {
    px = std::clamp(px, kMinPixelSize, kMaxPixelSize);
    const uint64_t key = glyphKey(bold, px, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Made before the map is touched: an atlas reset on the way clears glyphs_, and a slot
    // reserved earlier would go with it.
    Glyph g = font(bold, px) ? rasterise(bold, px, cp) : builtInGlyph(px, cp);
    return glyphs_[glyphKey(bold, px, cp)] = g;
}

float FontLibrary::advance(bool bold, int px, char32_t cp) {
    px = std::clamp(px, kMinPixelSize, kMaxPixelSize);
    const uint64_t key = glyphKey(bold, px, cp);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.advance;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* f = font(bold, px);
    // The same measuring that a drawn glyph goes through, so layout and drawing agree on the
    // advance.
    const float a = f ? measure(f, cp) : builtInAdvance(px, cp);
    advances_.emplace(key, a);
    return a;
}

float FontLibrary::measure(_TTF_Font* f, char32_t cp) const {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (isBlank(cp)) {
        // Blanks the font lacks (tab, no-break space) advance like spaces; a tab like four.
        const char32_t as = TTF_GlyphIsProvided32(f, cp) ? cp : ' ';
        if (TTF_GlyphMetrics32(f, as, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0.0f;
        return static_cast<float>(advance) * (cp == '\t' ? 4.0f : 1.0f);
    }
    // The replacement character, or '?' if the font lacks that as well. rasterise() makes the same
    // choice; if they differed, a glyph would get another one's advance.
    if (!TTF_GlyphIsProvided32(f, cp)) cp = TTF_GlyphIsProvided32(f, 0xFFFD) ? 0xFFFD : '?';
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return 0.0f;
    return static_cast<float>(advance);
}

float FontLibrary::kerning(bool bold, int px, char32_t left, char32_t right) {
    TTF_Font* f = font(bold, std::clamp(px, kMinPixelSize, kMaxPixelSize));
    return f ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right)) : 0.0f;
}

// Renders in white, trims to the texels with any cover and stores only their alpha, so the colour
// can come from the mesh. If a step fails the glyph keeps its advance and has no texels, which
// leaves a gap of the right width.
Glyph FontLibrary::rasterise(bool bold, int px, char32_t cp) {
    TTF_Font* f = font(bold, px);
    Glyph g;
    g.advance = measure(f, cp);
    if (isBlank(cp)) return g;
    if (!TTF_GlyphIsProvided32(f, cp)) cp = TTF_GlyphIsProvided32(f, 0xFFFD) ? 0xFFFD : '?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;

    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!rendered) return g;
    // The scan below reads 32-bit pixels with alpha in the top byte, so other formats are
    // converted first.
    SDL_Surface* s = rendered->format->format == SDL_PIXELFORMAT_ARGB8888
                         ? rendered
                         : SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (s != rendered) SDL_FreeSurface(rendered);
    if (!s) return g;
    SDL_LockSurface(s);
    auto alphaAt = [&](int x, int y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // The bounds start inside out, so a surface without ink leaves right below left and takes no
    // atlas space.
    int left = s->w, right = -1, top = s->h, bottom = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (alphaAt(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right >= left) {
        const int w = right - left + 1, h = bottom - top + 1;
        glm::ivec4 t = allocate(w, h);
        if (t.x < 0) {
            MR_LOG_WARN("UI: the glyph atlas is full; it starts over (text redraws next frame)");
            // Every earlier glyph is lost here; the higher generation tells cached layouts to
            // rebuild.
            resetAtlas();
            t = allocate(w, h);
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                atlas_->setPixel(t.x + x, t.y + y, 0xFFFFFF00u | alphaAt(left + x, top + y));
        ++version_;
        // The surface starts at the pen (or left of it for glyphs that overhang) with the ascent on top.
        const float ox = static_cast<float>(std::min(0, minx));
        const float ascent = static_cast<float>(TTF_FontAscent(f));
        g.texel = t;
        // Flips rows to y up, with 1 added because right and bottom are inclusive. With ascent 15,
        // ink in rows 3 to 14 spans 0 to 12 above the baseline.
        g.box = {{left + ox, ascent - (bottom + 1)}, {right + 1 + ox, ascent - top}};
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return g;
}

Glyph FontLibrary::builtInGlyph(int px, char32_t cp) {
    const float k = px / 8.0f;
    Glyph g;
    g.advance = builtInAdvance(px, cp);
    if (isBlank(cp)) return g;
    // Drawn at a whole multiple of its size so the pixels stay square.
    const int scale = std::max(1, static_cast<int>(std::lround(k)));
    // Sizes that round to the same scale share texels, such as 14 and 16 px at scale 2. The scale
    // is at most 32, so it fits below the code point.
    const uint64_t key = (static_cast<uint64_t>(cp) << 8) | static_cast<uint64_t>(scale);
    auto it = builtInTexels_.find(key);
    if (it == builtInTexels_.end()) {
        glm::ivec4 t = allocate(5 * scale, 7 * scale);
        if (t.x < 0) {
            resetAtlas();
            t = allocate(5 * scale, 7 * scale);
        }
        const uint8_t* cols = builtInGlyphColumns(cp);
        // Only set bits are written, since newly allocated space is already clear.
        for (int x = 0; x < 5 * scale; ++x)
            for (int y = 0; y < 7 * scale; ++y)
                if (cols[x / scale] & (1u << (y / scale))) atlas_->setPixel(t.x + x, t.y + y, 0xFFFFFFFF);
        ++version_;
        it = builtInTexels_.emplace(key, t).first;
    }
    g.texel = it->second;
    // The box follows the exact size, not the rounded scale: at 20 px the texels are 15x21 but the
    // box is 12.5x17.5.
    g.box = {{0.0f, 0.0f}, {5.0f * k, 7.0f * k}};
    return g;
}

}  // namespace mr::ui
