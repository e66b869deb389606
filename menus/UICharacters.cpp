/*
 * Shows one preview model at a time and schedules its attack animation. OnSelection hides the
 * previous model, finds the one for the card type, makes or reuses a copy if the entry asks for
 * it, and shows the result; OnCurrent switches the whole group.
 */
#include "menus/UICharacters.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace mr {

UICharacters* UICharacters::Instance = nullptr;

void UICharacters::awake() {
    Instance = this;
    if (group) group->setActive(false);
}

void UICharacters::onDestroy() {
    // The check keeps a newer instance registered when an older one is destroyed.
    if (Instance == this) Instance = nullptr;
}

void UICharacters::OnCurrent(bool active) {
    if (group) group->setActive(active);
}

void UICharacters::OnSelection(int index) {
    if (group) group->setActive(false);
    if (shown_) shown_->setActive(false);
    if (models.empty()) return;
    int pick = 0;
    // An unknown type falls back to the first model; if several entries share a type, the last one
    // wins.
    for (size_t i = 0; i < models.size(); ++i)
        if (models[i].Type == index) pick = static_cast<int>(i);
    Model& m = models[pick];
    GameObject* show = m._Object.get();
    if (m.IsCreate && show) {
        GameObject* copy = nullptr;
        for (auto& [i, c] : copies_)
            if (i == pick && c) copy = c.get();
        if (!copy) {
            // A copy stands in for the object at its place; it is kept for the next selection.
            copy = &engine().createObject(show->name() + " (copy)", show->parent());
            copy->transform().setPositionAndRotation(show->transform().position(),
                                                     show->transform().rotation());
            for (auto* a : show->getComponents<Animator>()) {
                auto& anim = copy->addComponent<Animator>();
                for (auto& clip : a->clips()) anim.addClip(clip.name, clip.length, clip.motion);
            }
            copies_.push_back({pick, copy->ref()});
        }
        show = copy;
    }
    if (!show) return;
    shown_ = show->ref();
    show->setActive(true);
    if (group) group->setActive(true);
    // Drops the attack still pending from an earlier selection, so the two seconds start again for
    // the new model.
    cancelInvoke("Attack");
    Ref<GameObject> target = shown_;
    invoke("Attack", 2.0f, [target] {
        if (!target) return;
        if (auto* anim = target->getComponentInChildren<Animator>(true)) anim->setTrigger("Attack");
    });
}

}  // namespace mr
