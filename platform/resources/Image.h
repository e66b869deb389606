#pragma once
// An RGBA8 picture in memory, rows top to bottom, with PNG reading and writing. A picture drawn in
// code may be deferred: its size is known at once, its pixels are drawn the first time anything
// reads them (a texture upload, a pixel read, a PNG), so a screen nobody draws costs nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mr {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes; empty in a deferred picture (read pixels())

    Image() = default;
    Image(int w, int h, uint32_t fillRgba = 0);
    // A w x h picture that draw paints when its pixels are first read; copies share the one drawing.
    static Image deferred(int w, int h, std::function<Image()> draw);

    bool empty() const { return width <= 0 || height <= 0; }
    // False only for a deferred picture whose pixels nobody has read yet.
    bool drawn() const;
    // The pixels, drawing a deferred picture first.
    const std::vector<uint8_t>& pixels() const { return drawing_ ? drawnPixels() : rgba; }
    uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
    void setPixel(int x, int y, uint32_t rgbaValue);

private:
    struct Drawing;
    const std::vector<uint8_t>& drawnPixels() const;
    std::shared_ptr<Drawing> drawing_;
};

std::optional<Image> loadPng(const std::string& path, std::string* error = nullptr);
bool savePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace mr
