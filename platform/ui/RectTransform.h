#pragma once
// The layout rectangle every UI element carries: anchors in the parent's rectangle, a pivot, a
// position relative to the anchors and a size offset, in canvas units. The UI pass turns these into
// the object's local position and a world matrix into screen pixels (origin bottom-left); scale and
// rotation come from the object's Transform. Moves made through the Transform (tweens, setPosition)
// are taken over into anchoredPosition at the next pass, unless anchoredPosition itself was set
// in between.

#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/ui/UiTypes.h"

namespace mr::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class Mask;
class TextOutline;

// The UI components on one object, found once per change of its component list. Callers still
// check enabled() and isDestroyed().
struct UiParts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    bool effects = false;  // a Shadow or an Outline
    TextOutline* textOutline = nullptr;
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};  // pivot relative to the anchor point, canvas units
    glm::vec2 sizeDelta{100.0f};       // size minus the anchors' span

    void setAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fills the parent, inset by the given margins.
    void stretch(const RectOffset& inset = {});
    // Sets the size along both axes whatever the anchors span (like a fixed-size element).
    void setSize(glm::vec2 size);

    // From the last UI pass: the rectangle in local canvas units, relative to the pivot.
    const Rect& rect() const { return rect_; }
    glm::vec2 size() const { return rect_.size(); }
    // Screen-pixel corners (bottom-left, top-left, top-right, bottom-right) and their bounds.
    std::array<glm::vec2, 4> worldCorners() const;
    Rect worldRect() const;
    // The same for any rectangle in this element's local units.
    std::array<glm::vec2, 4> screenCorners(const Rect& local) const;
    Rect screenBounds(const Rect& local) const;
    bool contains(glm::vec2 screenPoint) const;
    glm::vec2 screenToLocal(glm::vec2 screenPoint) const;
    glm::vec2 localToScreen(glm::vec2 localPoint) const;
    const glm::mat4& worldMatrix() const { return world_; }
    // The root canvas this element was laid out under, or nullptr before the first pass.
    Canvas* canvas() const { return canvas_; }
    // anchoredPosition as of the last pass (scroll views measure content moves against it).
    glm::vec2 laidOutPosition() const { return laidOutPosition_; }

    const UiParts& parts();

    // Extra scale for press feedback, applied to drawing and hit tests but not to the Transform.
    float feedbackScale = 1.0f;

private:
    friend class UiSystem;
    void place(const Rect& parentRect, const glm::mat4& parentWorld, Canvas* canvas);
    void placeAsCanvas(const Rect& rect, const glm::mat4& world, Canvas* canvas);

    Rect rect_;
    glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    mutable bool inverseStale_ = false;  // inverted on first use: most elements are never hit-tested
    glm::vec2 written_{0.0f};
    glm::vec2 laidOutPosition_{0.0f};
    bool hasWritten_ = false;
    Canvas* canvas_ = nullptr;
    UiParts parts_;
    size_t partsCount_ = 0;
    std::weak_ptr<Component> partsLast_;  // components only append, so a new last one means a change
};

}  // namespace mr::ui
