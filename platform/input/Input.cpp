/*
 * Turns queued events into one frame's state of touches, mouse, keys and text. beginFrame first
 * drops what lasted a single frame, then applies the queue in order, and holds back a pointer
 * release that arrived together with its press. Held keys, the held mouse button and live touches
 * carry over between frames. The getters only read this state, so they give stable answers until
 * the next beginFrame, apart from consumeKey and setVirtualAxis, which change it in between.
 */
#include "platform/input/Input.h"

#include <algorithm>

namespace mr {

// An index out of range gives null. The pointer leads into touches_, so it must not be kept past
// the next beginFrame.
const Touch* Input::touch(int index) const {
    return index >= 0 && index < touchCount() ? &touches_[static_cast<size_t>(index)] : nullptr;
}

void Input::beginFrame() {
    // Touches that ended last frame go away; the rest become stationary until they move.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    down_.clear();
    up_.clear();
    mouseDown_ = mouseUp_ = false;
    pointerDelta_ = glm::vec2(0.0f);
    text_.clear();

    std::vector<InputEvent> later;
    std::unordered_set<int> pressedNow, deferred;
    for (auto& e : queue_) {
        const bool pointer =
            e.kind == InputEvent::Kind::PointerDown || e.kind == InputEvent::Kind::PointerMove ||
            e.kind == InputEvent::Kind::PointerUp || e.kind == InputEvent::Kind::PointerCancel;
        // Once a pointer's release is held back, its later events wait as well, which keeps their
        // order.
        if (pointer && deferred.count(e.pointerId)) {
            later.push_back(e);
            continue;
        }
        auto find = [&](int id) {
            return std::find_if(touches_.begin(), touches_.end(),
                                [id](const Touch& t) { return t.fingerId == id; });
        };
        switch (e.kind) {
            case InputEvent::Kind::PointerDown: {
                if (find(e.pointerId) != touches_.end()) break;  // already down
                pressedNow.insert(e.pointerId);
                touches_.push_back(Touch{e.pointerId, e.position, {0, 0}, TouchPhase::Began});
                if (e.pointerId == 0) {
                    mouseDown_ = mouseHeld_ = true;
                    // The position is set without adding to pointerDelta_, so a finger landing far
                    // from the last one does not read as a swipe.
                    mousePosition_ = e.position;
                }
                break;
            }
            case InputEvent::Kind::PointerMove: {
                auto it = find(e.pointerId);
                if (it != touches_.end() && it->phase != TouchPhase::Ended) {
                    // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of
                    // 10.
                    it->deltaPosition += e.position - it->position;
                    it->position = e.position;
                    // A touch that moves in its first frame stays Began, or code waiting for the
                    // press would miss it.
                    if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                }
                if (e.pointerId == 0) {
                    // Runs without a touch too, so a hovering mouse still moves the pointer.
                    pointerDelta_ += e.position - mousePosition_;
                    mousePosition_ = e.position;
                }
                break;
            }
            case InputEvent::Kind::PointerUp:
            case InputEvent::Kind::PointerCancel: {
                // A quick tap can queue down, move and up together. The down and move apply now
                // and the up next frame, so there is one frame in which the button reads as held.
                if (pressedNow.count(e.pointerId)) {
                    deferred.insert(e.pointerId);
                    later.push_back(e);
                    break;
                }
                auto it = find(e.pointerId);
                if (it != touches_.end()) {
                    it->position = e.position;
                    // The touch stays listed with its final phase for this frame; the next
                    // beginFrame erases it.
                    it->phase =
                        e.kind == InputEvent::Kind::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
                }
                if (e.pointerId == 0 && mouseHeld_) {
                    mouseHeld_ = false;
                    mouseUp_ = true;
                    mousePosition_ = e.position;
                }
                break;
            }
            case InputEvent::Kind::KeyDown:
                // Key repeat sends further downs for a held key, and those must not count as new
                // presses. Keys are not held back like pointers: down and up in one batch set both
                // edges and leave the key not held.
                if (!held_.count(e.key)) down_.insert(e.key);
                held_.insert(e.key);
                break;
            case InputEvent::Kind::KeyUp:
                if (held_.erase(e.key)) up_.insert(e.key);
                break;
            case InputEvent::Kind::Text:
                text_ += e.text;
                break;
        }
    }
    queue_ = std::move(later);
}

float Input::getAxis(std::string_view name) const {
    auto v = virtualAxes_.find(std::string(name));
    // A virtual axis at exactly 0 falls through to the keys; 1.7 reads as 1.
    if (v != virtualAxes_.end() && v->second != 0.0f) return std::clamp(v->second, -1.0f, 1.0f);
    // Opposite keys held together cancel to 0.
    if (name == "Horizontal")
        return (getKey(Key::D) || getKey(Key::Right) ? 1.0f : 0.0f) -
               (getKey(Key::A) || getKey(Key::Left) ? 1.0f : 0.0f);
    if (name == "Vertical")
        return (getKey(Key::W) || getKey(Key::Up) ? 1.0f : 0.0f) -
               (getKey(Key::S) || getKey(Key::Down) ? 1.0f : 0.0f);
    // The mouse axes are not clamped: 30 pixels in a frame read as 3.
    if (name == "Mouse X") return pointerDelta_.x * 0.1f;
    if (name == "Mouse Y") return pointerDelta_.y * 0.1f;
    return 0.0f;
}

}  // namespace mr
