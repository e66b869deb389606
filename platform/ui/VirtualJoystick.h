#pragma once
// An on-screen stick: a press inside its ring and a drag move the knob, and the deflection, in the
// unit disk, is the input's "Horizontal" and "Vertical" axes until the finger lifts.

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

namespace mr::ui {

class VirtualJoystick : public Component,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public DragHandler {
public:
    Ref<RectTransform> knob;  // a child of the ring, centred on it at rest
    float deadZone = 0.05f;   // deflections shorter than this read 0

    glm::vec2 deflection() const { return deflection_; }
    bool held() const { return held_; }
    // The ring's radius in screen pixels.
    float radiusPixels() const;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onEndDrag(const PointerEvent& e) override;
    void onDisable() override;

private:
    void follow(glm::vec2 screen);
    void release();
    void publish();
    glm::vec2 deflection_{0.0f};
    bool held_ = false;
};

}  // namespace mr::ui
