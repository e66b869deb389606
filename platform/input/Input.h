#pragma once
// Touches, mouse, keys and named axes. Every source (the window, tests, the automation driver)
// pushes events; the frame loop turns them into this frame's state. Screen positions are pixels
// with the origin at the bottom-left corner, as the usual engine has them.

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    Unknown,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    F1,
    F2,
    F12,
};

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, PointerCancel, KeyDown, KeyUp, Text };
    Kind kind = Kind::PointerDown;
    int pointerId = 0;  // 0 is the mouse or first finger
    glm::vec2 position{0.0f};
    Key key = Key::Unknown;
    std::string text;
};

class Input {
public:
    // Any thread that owns the loop; events apply at the next beginFrame.
    void push(const InputEvent& e) { queue_.push_back(e); }
    void pointerDown(int id, glm::vec2 p) { push(pointerEvent(InputEvent::Kind::PointerDown, id, p)); }
    void pointerMove(int id, glm::vec2 p) { push(pointerEvent(InputEvent::Kind::PointerMove, id, p)); }
    void pointerUp(int id, glm::vec2 p) { push(pointerEvent(InputEvent::Kind::PointerUp, id, p)); }
    void keyDown(Key k) { push(keyEvent(InputEvent::Kind::KeyDown, k)); }
    void keyUp(Key k) { push(keyEvent(InputEvent::Kind::KeyUp, k)); }

    // Frame phase: applies queued events. Moves and releases queued behind a press of the same
    // pointer wait for the next frame, so a press and its release are always two frames apart.
    void beginFrame();

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* touch(int index) const;

    // The first pointer acts as the mouse, like a finger does on a phone.
    bool getMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool getMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool getMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    glm::vec2 mousePosition() const { return mousePosition_; }
    glm::vec2 pointerDelta() const { return pointerDelta_; }

    bool getKey(Key k) const { return held_.count(k) != 0; }
    bool getKeyDown(Key k) const { return down_.count(k) != 0; }
    bool getKeyUp(Key k) const { return up_.count(k) != 0; }
    bool backPressed() const { return getKeyDown(Key::Escape); }
    // A press that was answered: the rest of the frame no longer sees it.
    void consumeKey(Key k) { down_.erase(k); }

    // "Horizontal" and "Vertical" from keys (A/D, arrows; W/S, arrows) or a virtual stick; also
    // "Mouse X" and "Mouse Y" for the pointer delta. Unknown names read 0.
    float getAxis(std::string_view name) const;
    float getAxisRaw(std::string_view name) const { return getAxis(name); }
    // A virtual stick overrides the keys while its value is non-zero.
    void setVirtualAxis(const std::string& name, float value) { virtualAxes_[name] = value; }

    bool anyKeyDown() const { return !down_.empty() || mouseDown_; }
    const std::string& textThisFrame() const { return text_; }

private:
    static InputEvent pointerEvent(InputEvent::Kind kind, int id, glm::vec2 p) {
        InputEvent e;
        e.kind = kind;
        e.pointerId = id;
        e.position = p;
        return e;
    }
    static InputEvent keyEvent(InputEvent::Kind kind, Key k) {
        InputEvent e;
        e.kind = kind;
        e.key = k;
        return e;
    }
    std::vector<InputEvent> queue_;
    std::vector<Touch> touches_;
    std::unordered_set<Key> held_, down_, up_;
    std::unordered_map<std::string, float> virtualAxes_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    glm::vec2 mousePosition_{0.0f};
    glm::vec2 pointerDelta_{0.0f};
    std::string text_;
};

}  // namespace mr
