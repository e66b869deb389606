#include "race/hud/CaptionFade.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace mr {

void CaptionFade::update() {
    ui::CanvasGroup* g = group.get();
    if (!g) return;
    const std::string text = watched ? watched->text : std::string();
    if (text != shown_) {
        shown_ = text;
        age_ = 0.0f;
    }
    // Race time: a paused race holds the caption where it is.
    age_ += engine().time().deltaTime();
    g->alpha = std::clamp(1.0f - (age_ - holdSeconds) / std::max(fadeSeconds, 1e-3f), 0.0f, 1.0f);
}

}  // namespace mr
