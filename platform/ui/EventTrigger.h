#pragma once
// The click-trigger any element can carry: callbacks per pointer event, without writing a component.
//   element.addComponent<ui::EventTrigger>().addListener(ui::EventTriggerType::PointerClick, [](auto&)
//   {...});

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiTypes.h"

namespace mr::ui {

enum class EventTriggerType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public DragHandler {
public:
    using Callback = std::function<void(const PointerEvent&)>;
    int addListener(EventTriggerType type, Callback fn) {
        return events_[index(type)].addListener(std::move(fn));
    }
    void removeListener(EventTriggerType type, int id) { events_[index(type)].removeListener(id); }
    void clear() {
        for (auto& e : events_) e.removeAllListeners();
    }
    // Drag events are taken only when a drag listener exists, so a trigger does not stop a scroll view.
    bool acceptsDrag() const override {
        return events_[3].listenerCount() + events_[4].listenerCount() + events_[5].listenerCount() > 0;
    }

    void onPointerDown(const PointerEvent& e) override { events_[0].invoke(e); }
    void onPointerUp(const PointerEvent& e) override { events_[1].invoke(e); }
    void onPointerClick(const PointerEvent& e) override { events_[2].invoke(e); }
    void onBeginDrag(const PointerEvent& e) override { events_[3].invoke(e); }
    void onDrag(const PointerEvent& e) override { events_[4].invoke(e); }
    void onEndDrag(const PointerEvent& e) override { events_[5].invoke(e); }

private:
    static size_t index(EventTriggerType t) { return static_cast<size_t>(t); }
    UiEvent<const PointerEvent&> events_[6];
};

}  // namespace mr::ui
