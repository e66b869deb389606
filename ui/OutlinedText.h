#pragma once
// Bold text ringed by an outline (and, for some screens, a drop shadow), so it reads over any
// background: the titles of the menus, the road between scenes and the town. Each screen keeps its
// own halo; the text itself is built one way everywhere.

#include <string>

#include "platform/ui/UiBuild.h"

namespace mr {

struct TextHalo {
    glm::vec4 outline{0.0f};
    float width = 4.0f;
    glm::vec4 shadow{0.0f};  // alpha above 0 adds a drop shadow
    glm::vec2 shadowOffset{0.0f, -4.0f};
};

// Best fit down to half of size, so a long text shrinks before it clips.
ui::Text& outlinedText(GameObject& parent, const std::string& name, const ui::RectDef& rect,
                       const std::string& text, float size, glm::vec4 color, const TextHalo& halo);

}  // namespace mr
