#pragma once
// Base of everything a canvas draws (images, labels): a colour, whether it catches pointer events,
// and the tint that button transitions animate on top of the colour.

#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace mr::ui {

class FontLibrary;
class RectTransform;
class UiMesh;

class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // Multiplies color; selectables drive it (pressed, disabled) so the authored colour stays put.
    glm::vec4 transitionTint{1.0f};

    RectTransform* rectTransform() const;
    // What it covers in local units, for culling: its rectangle, or more for text that overflows.
    virtual Rect localBounds();
    // Emits the graphic's triangles in local units. tint multiplies every colour; an override colour
    // replaces the graphic's own (drop shadows and outlines), keeping its alpha shape.
    virtual void populate(UiMesh& mesh, FontLibrary& fonts, const glm::vec4& tint,
                          const glm::vec4* overrideColor) = 0;
};

// A copy of the graphic drawn behind it, offset by effectDistance (canvas units).
class Shadow : public Component {
public:
    glm::vec4 effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance{3.0f, -3.0f};
    virtual std::vector<glm::vec2> offsets() const { return {effectDistance}; }
};

// Four copies around the graphic: a soft outline for labels over busy backgrounds.
class Outline : public Shadow {
public:
    Outline() { effectDistance = {2.0f, -2.0f}; }
    std::vector<glm::vec2> offsets() const override {
        const glm::vec2 d = effectDistance;
        return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    }
};

// On a container: every label below it without a shadow or outline of its own is drawn with this
// outline, so a whole screen's texts read over a bright or busy scene (ice, sand, sky) at once.
// Not a Shadow: the container's own graphic is not outlined.
class TextOutline : public Component {
public:
    glm::vec4 effectColor{0.04f, 0.08f, 0.18f, 0.85f};
    float width = 3.0f;  // canvas units
};

}  // namespace mr::ui
