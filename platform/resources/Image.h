#pragma once
// An RGBA8 picture in memory, rows top to bottom, with PNG reading and writing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mr {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h, uint32_t fillRgba = 0);
    bool empty() const { return width <= 0 || height <= 0; }
    uint32_t pixel(int x, int y) const;  // 0xRRGGBBAA
    void setPixel(int x, int y, uint32_t rgbaValue);
};

std::optional<Image> loadPng(const std::string& path, std::string* error = nullptr);
bool savePng(const Image& image, const std::string& path, std::string* error = nullptr);

}  // namespace mr
