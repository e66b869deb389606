#pragma once
// What the event system sends to components on the element under a pointer. A component takes an
// event by deriving from the matching handler; the event goes to the first object from the hit
// element upwards that has such a component, and to every such component on that object.

#include <glm/glm.hpp>

namespace mr {
class GameObject;
}

namespace mr::ui {

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};  // where the press began
    glm::vec2 delta{0.0f};          // movement since the last event of this pointer
    GameObject* hit = nullptr;      // the raycast target under the pointer now
    bool dragging = false;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEvent& e) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEvent& e) = 0;
};

// A press and a release on the same element, without a drag in between.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEvent& e) = 0;
};

// A drag starts once the pointer has moved dragThreshold pixels from the press.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // At the press, before any drag: the handler that would take a drag from this press.
    virtual void onPotentialDrag(const PointerEvent&) {}
    virtual void onBeginDrag(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent& e) = 0;
    virtual void onEndDrag(const PointerEvent&) {}
    // false passes the drag on to the next handler above (a disabled slider inside a scroll view)
    virtual bool acceptsDrag() const { return true; }
};

}  // namespace mr::ui
