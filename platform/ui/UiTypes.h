#pragma once
// Small value types every UI component shares: rectangles, alignment, padding and listener lists.

#include <algorithm>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

namespace mr::ui {

// An axis-aligned rectangle; min is the bottom-left corner.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    static Rect fromSize(glm::vec2 origin, glm::vec2 size) { return {origin, origin + size}; }
    glm::vec2 size() const { return max - min; }
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool empty() const { return max.x <= min.x || max.y <= min.y; }
    Rect intersect(const Rect& o) const {
        return {glm::max(min, o.min), glm::max(glm::max(min, o.min), glm::min(max, o.max))};
    }
};

// Where text or a layout's children sit inside their rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
// 0 left / bottom, 0.5 centre, 1 right / top.
inline glm::vec2 anchorFraction(TextAnchor a) {
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

// Inner margins in canvas units.
struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    static RectOffset all(float v) { return {v, v, v, v}; }
};

// A list of listeners; invoking copies the list first, so listeners may add or remove listeners.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    int addListener(Listener fn) {
        listeners_.push_back({++nextId_, std::move(fn)});
        return nextId_;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }
    void invoke(Args... args) const {
        const auto copy = listeners_;
        for (const auto& e : copy)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int nextId_ = 0;
};

// Colours as 0..1 RGBA.
inline glm::vec4 rgba(uint32_t hex) {
    return {((hex >> 24) & 0xFF) / 255.0f, ((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f,
            (hex & 0xFF) / 255.0f};
}
inline glm::vec4 rgb(uint32_t hex) {
    return rgba((hex << 8) | 0xFF);
}

}  // namespace mr::ui
