/*
 * Fills, reads, edits and converts RGBA8 pictures, going through libpng's simplified API for
 * files. A deferred picture holds a shared Drawing instead of bytes; the first read through
 * pixels() runs its callback once, and copies then read the same result. Writing a pixel detaches
 * that copy from the shared drawing.
 */
#include "platform/resources/Image.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "platform/core/Log.h"

namespace mr {

struct Image::Drawing {
    std::once_flag once;
    std::function<Image()> draw;
    std::vector<uint8_t> rgba;
    std::atomic<bool> done{false};
};

Image::Image(int w, int h, uint32_t fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    if (fill == 0 || rgba.empty()) return;
    const uint8_t texel[4] = {static_cast<uint8_t>(fill >> 24), static_cast<uint8_t>(fill >> 16),
                              static_cast<uint8_t>(fill >> 8), static_cast<uint8_t>(fill)};
    // Seeds one pixel for the doubling below. For three pixels (12 bytes) the filled part grows 4,
    // 8, 12; the min stops the last copy at the end.
    std::memcpy(rgba.data(), texel, 4);
    // Doubling copies: a big canvas (the 2 MB glyph atlas) fills at memcpy's speed, not a byte at a time.
    for (size_t done = 4; done < rgba.size(); done *= 2)
        std::memcpy(rgba.data() + done, rgba.data(), std::min(done, rgba.size() - done));
}

Image Image::deferred(int w, int h, std::function<Image()> draw) {
    Image image;
    image.width = w;
    image.height = h;
    image.drawing_ = std::make_shared<Drawing>();
    image.drawing_->draw = std::move(draw);
    return image;
}

bool Image::drawn() const {
    return !drawing_ || drawing_->done.load();
}

// Readers arriving together wait in call_once until one has drawn. The returned reference points
// into the shared Drawing, so it lasts only while some copy still holds that.
const std::vector<uint8_t>& Image::drawnPixels() const {
    Drawing& d = *drawing_;
    std::call_once(d.once, [&] {
        Image made = d.draw();
        // Releases whatever the callback captured, as it will not run again.
        d.draw = nullptr;
        const size_t bytes =
            static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4;
        if (made.width != width || made.height != height || made.pixels().size() != bytes) {
            // Layouts were sized from the promised size; a picture of another size is a drawing bug.
            MR_LOG_ERROR("IMAGE: a deferred %dx%d picture drew %dx%d; it shows transparent", width, height,
                         made.width, made.height);
            d.rgba.assign(bytes, 0);
        } else {
            // If the callback returned a deferred picture, its own rgba is empty and the bytes may
            // be shared, so they are copied rather than moved.
            d.rgba = made.drawing_ ? made.pixels() : std::move(made.rgba);
        }
        // Set last, so drawn() cannot report true before the bytes are in place.
        d.done = true;
    });
    return d.rgba;
}

// Outside the picture reads as 0. At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    const std::vector<uint8_t>& px = pixels();
    return (uint32_t(px[i]) << 24) | (uint32_t(px[i + 1]) << 16) | (uint32_t(px[i + 2]) << 8) | px[i + 3];
}

void Image::setPixel(int x, int y, uint32_t v) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    if (drawing_) {
        // Painting over a deferred picture starts from its drawn pixels, this copy's own from now on.
        rgba = pixels();
        // Must follow the copy, since pixels() reads through drawing_. Other copies keep the
        // unpainted picture.
        drawing_.reset();
    }
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    rgba[i] = (v >> 24) & 0xFF;
    rgba[i + 1] = (v >> 16) & 0xFF;
    rgba[i + 2] = (v >> 8) & 0xFF;
    rgba[i + 3] = v & 0xFF;
}

std::optional<Image> loadPng(const std::string& path, std::string* error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        if (error) *error = img.message;
        return std::nullopt;
    }
    // Set between the two read calls so that libpng converts any PNG to four bytes a pixel,
    // matching the buffer allocated next.
    img.format = PNG_FORMAT_RGBA;
    Image out(static_cast<int>(img.width), static_cast<int>(img.height));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        if (error) *error = img.message;
        png_image_free(&img);
        return std::nullopt;
    }
    return out;
}

bool savePng(const Image& image, const std::string& path, std::string* error) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, image.pixels().data(), 0, nullptr)) {
        if (error) *error = img.message;
        return false;
    }
    return true;
}

}  // namespace mr
