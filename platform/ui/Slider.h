#pragma once
// A value between minValue and maxValue shown by a fill rectangle (and an optional handle) inside
// the slider's rectangle. Pressing or dragging sets the value while interactable; with interactable
// false it is a display bar.

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiTypes.h"

namespace mr::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public DragHandler {
public:
    Slider() { pressedScale = 1.0f; }
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // its anchors follow the value
    Ref<RectTransform> handleRect;  // optional
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v, bool notify = true);
    float normalizedValue() const;
    void setNormalizedValue(float n, bool notify = true);

    void onEnable() override;
    void lateUpdate() override;
    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    bool acceptsDrag() const override { return isInteractable(); }

private:
    void updateVisuals();
    void setFromPointer(glm::vec2 screen);
    float value_ = 0.0f;
};

}  // namespace mr::ui
