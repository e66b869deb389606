/*
 * Connects dialog buttons to the shared Yes and No events. DailogBox::start binds its buttons to
 * the current GameBox, which raises the event for its listeners. DailogBox::Show only fills in a
 * message, so the caller activates the dialog.
 */
#include "menus/GameBox.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mr {

GameBox* GameBox::Instance(Engine& engine) {
    if (!instance_) instance_ = engine.findObjectOfType<GameBox>(true);
    return instance_;
}

void GameBox::OnYesEvent() {
    Yes.invoke();
}
void GameBox::OnNOEvent() {
    No.invoke();
}

void GameBox::onDestroy() {
    // Only the stored instance clears the pointer, and the next Instance call then searches again.
    if (instance_ == this) instance_ = nullptr;
}

void DailogBox::start() {
    Engine& e = engine();
    GameObject* self = &gameObject();
    Ref<GameObject> selfRef = self->ref();
    if (ui::Button* b = Yes.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener([&e] {
            if (GameBox* box = GameBox::Instance(e)) box->OnYesEvent();
        });
    }
    // No and Back behave alike: they raise No, then hide the dialog. Yes leaves it open.
    for (ui::Button* b : {No.get(), Back.get()}) {
        if (!b) continue;
        b->onClick.removeAllListeners();
        b->onClick.addListener([&e, selfRef] {
            if (GameBox* box = GameBox::Instance(e)) box->OnNOEvent();
            // Looked up again after the event, because a listener may have destroyed the dialog.
            if (GameObject* o = selfRef.get()) o->setActive(false);
        });
    }
}

void DailogBox::Show(const GameBox::Message& msg) {
    if (ui::Text* t = title.get()) t->text = msg.Title;
    if (ui::Text* t = detail.get()) t->text = msg.Detail;
    if (ui::Text* t = positive.get()) t->text = msg.Positive;
    if (ui::Text* t = negative.get()) t->text = msg.Negative;
    // An empty caption removes its button, so a message without Negative offers one answer.
    if (ui::Button* b = Yes.get()) b->gameObject().setActive(!msg.Positive.empty());
    if (ui::Button* b = No.get()) b->gameObject().setActive(!msg.Negative.empty());
    if (ui::Image* i = icon.get()) {
        i->sprite = msg.Icon;
        i->gameObject().setActive(msg.Icon != nullptr);
    }
}

}  // namespace mr
