#pragma once
// The mission caption over the race: shown in full for its first seconds, then faded out so the
// road ahead is clear; a new caption (another text in the watched label) shows in full again.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui

class CaptionFade : public Component {
public:
    Ref<ui::Text> watched;  // the caption's title
    Ref<ui::CanvasGroup> group;
    float holdSeconds = 3.5f;
    float fadeSeconds = 0.8f;

    void update() override;

private:
    std::string shown_;
    float age_ = 0.0f;
};

}  // namespace mr
