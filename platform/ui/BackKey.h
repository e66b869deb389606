#pragma once
// Marks the control that answers the phone's back key: a screen's back arrow, a dialog's close
// control. A back press goes to the top-most one that is shown (canvases by sort order, then the
// last drawn, as a finger would find it), and that frame nobody else sees the key.

#include <functional>

#include "platform/core/Component.h"

namespace mr::ui {

class BackKey : public Component {
public:
    // What the key does; empty: the same as a tap on the Button of this object.
    std::function<void()> action;

    // Gives this frame's back press to the top-most shown BackKey; false when none takes it.
    static bool route(Engine& engine);
};

}  // namespace mr::ui
