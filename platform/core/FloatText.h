#pragma once
// Floats to and from text without the locale: the whole text must be the number ("12.5", "-3e2"),
// and a float is written with the fewest digits that read back as the same float.

#include <optional>
#include <string>
#include <string_view>

namespace mr {

std::optional<float> parseFloatText(std::string_view text);
std::string floatText(float value);

// The same through the C library, for a standard library without floating-point <charconv> (the
// wasm toolchain's); the two above use it there.
std::optional<float> parseFloatTextC(std::string_view text);
std::string floatTextC(float value);

}  // namespace mr
