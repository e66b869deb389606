#include "menus/DialogBox.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mr {

namespace {
constexpr const char* kQuit = "Quit";
}

void DialogBox::Show(const std::string& title, const std::string& msg, const std::string& buttonTitle,
                     std::function<void(bool)> buttonCall, bool showCoinsIcon) {
    result = std::move(buttonCall);
    if (ui::Text* t = Title.get()) t->text = title;
    if (ui::Text* t = Msg.get()) t->text = msg;
    if (ui::Text* t = ButtonTitle.get()) t->text = buttonTitle;
    if (ui::Image* i = Icon.get()) i->sprite = showCoinsIcon ? coinsIcon : LevelsIcon;
    if (gameObject().activeSelf()) {
        // Shown again while closing: back to the open look.
        closing_ = false;
        if (auto* anim = getComponent<Animator>()) {
            anim->resetTrigger(kQuit);
            anim->setEnabled(false);
            anim->setEnabled(true);
        }
    }
    gameObject().setActive(true);
}

void DialogBox::OnButtonCall(bool value) {
    if (result) {
        auto call = result;  // the callback may show this dialog again
        call(value);
    }
    auto* anim = getComponent<Animator>();
    if (anim && anim->enabled() && anim->hasClip(kQuit)) {
        anim->setTrigger(kQuit);
        closing_ = true;
        closeElapsed_ = 0.0f;
    } else {
        Hide();
    }
}

void DialogBox::Hide() {
    closing_ = false;
    gameObject().setActive(false);
}

void DialogBox::update() {
    if (!closing_) return;
    // The end of the closing clip stands for the animation's hide event; hidden in the frame the
    // clip ends, before the controller puts the full-size rest pose back.
    auto* anim = getComponent<Animator>();
    const float dt = engine().time().deltaTime();
    closeElapsed_ += dt;
    if (!anim || closeElapsed_ + dt >= anim->clipLength(kQuit)) Hide();
}

}  // namespace mr
