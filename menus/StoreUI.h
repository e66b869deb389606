#pragma once
// The store screen: one StoreItem per catalogue pack, at the position equal to its PackType, named
// after the pack and filled on the screen's first frame.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class StoreItem;
namespace ui {
class Button;
}

class StoreUI : public Component {
public:
    std::vector<Ref<StoreItem>> items;
    std::vector<Ref<ui::Button>> PackButtons;  // scene references only

    void ShowPack(int index);
    void start() override;
};

}  // namespace mr
