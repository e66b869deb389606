/*
 * Switches the panel on, then fills those of its labels and icon that resolve.
 */
#include "menus/InventoryDailogBox.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mr {

void InventoryDailogBox::Show(const std::string& titleText, const std::string& msg,
                              std::shared_ptr<const mr::Image> iconSprite) {
    gameObject().setActive(true);
    if (ui::Text* t = title.get()) t->text = titleText;
    if (ui::Text* t = message.get()) t->text = msg;
    if (ui::Image* i = icon.get()) {
        // Tested before the move on the next line, which would leave iconSprite null.
        i->gameObject().setActive(iconSprite != nullptr);
        i->sprite = std::move(iconSprite);
    }
}

}  // namespace mr
