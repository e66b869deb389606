#pragma once
// A 5x7 pixel font for printable ASCII, used when the TrueType files are missing.

#include <cstdint>

namespace mr::ui {

// Five column bytes for the character (bit 0 is the top row), or those of '?' for anything else.
const uint8_t* builtInGlyphColumns(char32_t codepoint);

}  // namespace mr::ui
