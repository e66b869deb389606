#include "platform/resources/Image.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace mr {

Image::Image(int w, int h, uint32_t fill) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4) {
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = (fill >> 24) & 0xFF;
        rgba[i + 1] = (fill >> 16) & 0xFF;
        rgba[i + 2] = (fill >> 8) & 0xFF;
        rgba[i + 3] = fill & 0xFF;
    }
}

uint32_t Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return (uint32_t(rgba[i]) << 24) | (uint32_t(rgba[i + 1]) << 16) | (uint32_t(rgba[i + 2]) << 8) |
           rgba[i + 3];
}

void Image::setPixel(int x, int y, uint32_t v) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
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
    if (!png_image_write_to_file(&img, path.c_str(), 0, image.rgba.data(), 0, nullptr)) {
        if (error) *error = img.message;
        return false;
    }
    return true;
}

}  // namespace mr
