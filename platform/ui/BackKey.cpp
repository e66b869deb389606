/*
 * Hands a back press to a single control. The walk over the root canvases overwrites its candidate
 * at each match, so the last match in draw order wins. The key is consumed before the winner's
 * action runs or, without an action, before its button's listeners are called. When no control
 * qualifies, the key is left unconsumed.
 */
#include "platform/ui/BackKey.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace mr::ui {
namespace {

// Depth-first in draw order, so the last one found is the one on top.
void collect(GameObject& o, float alpha, BackKey*& top) {
    if (!o.activeSelf() || o.isDestroyed()) return;
    if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled()) {
        if (!g->blocksRaycasts || !g->interactable) return;
        // Alpha multiplies down the tree, so 0.5 inside 0.5 gives 0.25; a group that ignores its
        // parents restarts from its own value.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    }
    if (alpha <= 0.0f) return;
    if (auto* key = o.getComponent<BackKey>(); key && key->enabled()) {
        const auto* button = o.getComponent<Button>();
        if (key->action || (button && button->isInteractable())) top = key;
    }
    for (const auto& child : o.children()) collect(*child, alpha, top);
}

}  // namespace

bool BackKey::route(Engine& engine) {
    Input& input = engine.input();
    if (!input.backPressed()) return false;
    BackKey* top = nullptr;
    for (Canvas* canvas : UiSystem::of(engine).rootCanvases()) collect(canvas->gameObject(), 1.0f, top);
    if (!top) return false;
    input.consumeKey(Key::Escape);
    if (top->action) {
        auto action = top->action;  // the action may destroy its own control
        action();
    } else if (auto* button = top->getComponent<Button>()) {
        button->onClick.invoke();
    }
    return true;
}

}  // namespace mr::ui
