/*
 * Polls the source label every late update and writes the local text only when they differ.
 */
#include "ui/LabelCopy.h"

#include "platform/ui/Text.h"
#include "ui/Label.h"

namespace mr {

void LabelCopy::lateUpdate() {
    auto* shown = gameObject().getComponent<ui::Text>();
    if (!shown || !source) return;
    std::string text = labelOf(source);
    if (shown->text != text) shown->text = std::move(text);
}

}  // namespace mr
