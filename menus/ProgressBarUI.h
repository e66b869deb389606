#pragma once
// A named progress bar with its percentage: Show("Level", 3, 4) reads "75 %".

#include <string>

#include "platform/core/Component.h"

namespace mr {

namespace ui {
class Image;
class Text;
}  // namespace ui

class ProgressBarUI : public Component {
public:
    Ref<ui::Text> title;
    Ref<ui::Text> ratio;
    Ref<ui::Image> filler;

    // Names the object after title, too.
    void Show(const std::string& titleText, float current, float max);
};

}  // namespace mr
