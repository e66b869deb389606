#pragma once
// An image sweep on activation: the images below fade in one after another.

#include <vector>

#include "platform/core/Component.h"

namespace mr {

namespace ui {
class Image;
}

class CardAnimation : public Component {
public:
    std::vector<Ref<ui::Image>> _images;  // this object's images and those below, in order

    void onEnable() override;

private:
    Routine sweep();
};

}  // namespace mr
