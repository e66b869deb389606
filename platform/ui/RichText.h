#pragma once
// The markup of UI labels: <color=NAME>, <color="NAME">, <color=#RRGGBB>, <color=#RRGGBBAA>, </color>,
// <b>...</b> and <size=N>...</size>. Tags nest; an unclosed tag runs to the end; a malformed or
// unknown tag, or a closing tag with nothing open, is shown as plain text.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mr::ui {

struct TextRun {
    std::string text;  // UTF-8
    glm::vec4 color{1.0f};
    bool bold = false;
    float size = 0.0f;  // 0: the label's own size
};

// Named colours as the usual engine knows them (green is #008000, lime is #00FF00), or "#hex".
std::optional<glm::vec4> parseColor(std::string_view value);
std::vector<TextRun> parseRichText(std::string_view text, const glm::vec4& baseColor, bool baseBold);
// The text a reader sees: the same parse with the tags removed.
std::string stripRichText(std::string_view text);

}  // namespace mr::ui
