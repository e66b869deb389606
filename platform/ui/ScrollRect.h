#pragma once
// A scroll view: dragging moves content inside viewport (clip it with a Mask on the viewport), with
// inertia after release and an elastic pull back past the ends. Normalised positions run 0..1:
// horizontal 0 shows the content's left end, vertical 1 its top. The content is a direct child of
// the viewport without scale or rotation.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace mr::ui {

enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public DragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // this element's rectangle when not set
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to pull back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second
    UiEvent<glm::vec2> onValueChanged;

    glm::vec2 normalizedPosition() const;
    void setNormalizedPosition(glm::vec2 n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setHorizontalNormalizedPosition(float v) { setNormalizedAxis(0, v); }
    void setVerticalNormalizedPosition(float v) { setNormalizedAxis(1, v); }
    glm::vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = glm::vec2(0.0f); }
    bool dragging() const { return dragging_; }

    void onDisable() override;
    void lateUpdate() override;
    void onPotentialDrag(const PointerEvent& e) override;
    void onBeginDrag(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;

private:
    RectTransform* view() const;
    // Content and view bounds in the viewport's local space, with content moves since the last pass.
    bool bounds(Rect& contentBounds, Rect& viewBounds) const;
    glm::vec2 offsetFor(glm::vec2 delta) const;
    void setContentPosition(glm::vec2 p);
    void setNormalizedAxis(int axis, float value);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f}, contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 prevPosition_{0.0f};
    bool warned_ = false;
};

}  // namespace mr::ui
