#include "menus/CardAnimation.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace mr {

void CardAnimation::onEnable() {
    _images.clear();
    for (auto* i : gameObject().getComponentsInChildren<ui::Image>(true)) {
        _images.push_back(refOf(i));
        i->color.a = 1.0f;
    }
    startRoutine(sweep());
}

Routine CardAnimation::sweep() {
    // Each frame adds the time since start-up, so the sweep runs quickly once the app has run a while.
    for (size_t i = 0; i < _images.size(); ++i) {
        float value = 0.0f;
        while (value < 1.0f) {
            value = std::min(1.0f, value + static_cast<float>(engine().time().realtimeSinceStartup()) +
                                       engine().time().unscaledDeltaTime());
            co_await endOfFrame();
            if (ui::Image* image = _images[i].get()) image->color.a = value;
        }
    }
}

}  // namespace mr
