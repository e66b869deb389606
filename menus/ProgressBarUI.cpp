/*
 * Writes a title, fill and percentage to whichever of the bar's widgets are set.
 */
#include "menus/ProgressBarUI.h"

#include "menus/MenuCommon.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mr {

void ProgressBarUI::Show(const std::string& titleText, float current, float max) {
    gameObject().setName(titleText);
    // A max of 0 gives an empty bar. The ratio is not clamped, so 5 of 4 gives 1.25.
    const float part = max != 0.0f ? current / max : 0.0f;
    if (ui::Text* t = title.get()) t->text = titleText;
    if (ui::Image* f = filler.get()) f->fillAmount = part;
    if (ui::Text* r = ratio.get()) r->text = format00(part * 100.0f) + " %";
}

}  // namespace mr
