#pragma once
// A message panel with a title, a message and an optional icon.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/resources/Image.h"

namespace mr {

namespace ui {
class Image;
class Text;
}  // namespace ui

class InventoryDailogBox : public Component {
public:
    Ref<ui::Text> title;
    Ref<ui::Text> message;
    Ref<ui::Image> icon;

    // Activates the panel; the icon shows only when one is given.
    void Show(const std::string& titleText, const std::string& msg,
              std::shared_ptr<const mr::Image> iconSprite);
};

}  // namespace mr
