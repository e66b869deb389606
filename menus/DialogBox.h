#pragma once
// The menu's one-button message dialog: title, rich-text message, button caption and a picture
// (coins or levels). Controller::ShowDialog lands here through the screen handler. A dialog with an
// animation controller closes through its "Quit" clip and hides itself when that clip has played.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/resources/Image.h"

namespace mr {

namespace ui {
class Image;
class Text;
}  // namespace ui

class DialogBox : public Component {
public:
    Ref<ui::Text> Title;
    Ref<ui::Text> Msg;
    Ref<ui::Text> ButtonTitle;
    Ref<ui::Image> Icon;
    std::shared_ptr<const Image> coinsIcon;
    // The cash picture, for a reward paid in cash (the coins are gold).
    std::shared_ptr<const Image> cashIcon;
    std::shared_ptr<const Image> LevelsIcon;
    std::function<void(bool)> result;  // kept until the next Show

    // Replaces the contents (and the callback) and shows the dialog; a second Show wins.
    void Show(const std::string& title, const std::string& msg, const std::string& buttonTitle,
              std::function<void(bool)> buttonCall, bool showCoinsIcon);
    // Bound to the dialog's button with the value authored on the binding.
    void OnButtonCall(bool value);
    void Hide();

    void update() override;
    bool closing() const { return closing_; }

private:
    bool closing_ = false;
    float closeElapsed_ = 0.0f;
};

}  // namespace mr
