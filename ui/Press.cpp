/*
 * Invokes onClick directly once every check passes.
 */
#include "ui/Press.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace mr {

bool press(ui::Button& button) {
    // activeInHierarchy also rules out a button hidden by an inactive parent.
    if (!button.enabled() || !button.gameObject().activeInHierarchy() || !button.isInteractable() ||
        button.onClick.listenerCount() == 0)
        return false;
    button.onClick.invoke();
    return true;
}

}  // namespace mr
