/*
 * Maps a value in a range to the anchors of a fill and a handle, and maps a pointer position back
 * to a value. Both pointer handlers go through setFromPointer() and setNormalizedValue() into
 * setValue(), which stores the value, refreshes the visuals and then notifies listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"

namespace mr::ui {

void Slider::setValue(float v, bool notify) {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    // Compared after clamping and rounding, so a drag within one whole-number step notifies
    // nobody.
    const bool changed = v != value_;
    value_ = v;
    updateVisuals();
    if (changed && notify) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. A reversed range works: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float n, bool notify) {
    setValue(minValue + (maxValue - minValue) * n, notify);
}

void Slider::onEnable() {
    updateVisuals();
}

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    // Repeated each frame to pick up public fields changed directly, such as maxValue or
    // direction.
    updateVisuals();
}

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    // At n = 0.3 a reversed fill spans 0.7..1 and the handle sits at 0.7; across the axis both
    // stretch fully.
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        if (reversed)
            lo[axis] = 1.0f - n;
        else
            hi[axis] = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[axis] = hi[axis] = reversed ? 1.0f - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

void Slider::setFromPointer(glm::vec2 screen) {
    // The fill's parent is the track; without a fill the slider's own rectangle is.
    RectTransform* track = getComponent<RectTransform>();
    if (RectTransform* fill = fillRect.get())
        if (GameObject* p = fill->gameObject().parent())
            if (auto* prt = p->getComponent<RectTransform>()) track = prt;
    if (!track) return;
    const glm::vec2 local = track->screenToLocal(screen);
    const Rect r = track->rect();
    const bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    const bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    const float span = r.size()[axis];
    if (span <= 0.0f) return;
    // On a track from -100 to 100, a pointer at 50 gives 150 / 200 = 0.75; beyond the ends it
    // sticks to 0 or 1.
    float n = std::clamp((local[axis] - r.min[axis]) / span, 0.0f, 1.0f);
    if (reversed) n = 1.0f - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(const PointerEvent& e) {
    // The base call records the press for the tint; the value then jumps to the pressed point
    // without waiting for a drag.
    Selectable::onPointerDown(e);
    if (isInteractable()) setFromPointer(e.position);
}

void Slider::onDrag(const PointerEvent& e) {
    if (isInteractable()) setFromPointer(e.position);
}

}  // namespace mr::ui
