/*
 * Fills a stat row with a "min / max" text, a proportional bar and, if given, a title and an icon.
 * The Show overloads differ just in which optional parts they hand to fillStep.
 */
#include "menus/UIDetail.h"

#include "menus/MenuCommon.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mr {

void UIDetail::Show(float min, float max) {
    MR_LOG_DEBUG("UIDetail %g %g", static_cast<double>(min), static_cast<double>(max));
    fillStep(min, max, nullptr, nullptr);
}
void UIDetail::Show(float min, float max, const std::string& name) {
    fillStep(min, max, &name, nullptr);
}
void UIDetail::Show(float min, float max, std::shared_ptr<const mr::Image> iconSprite) {
    fillStep(min, max, nullptr, &iconSprite);
}
void UIDetail::Show(float min, float max, const std::string& name,
                    std::shared_ptr<const mr::Image> iconSprite) {
    fillStep(min, max, &name, &iconSprite);
}

// Redirects later Show calls to other labels; nothing is written until then.
void UIDetail::SetText(Ref<ui::Text> titleText, Ref<ui::Text> valueText) {
    title = std::move(titleText);
    value = std::move(valueText);
}

// A null name or iconSprite leaves that part as it was.
void UIDetail::fillStep(float min, float max, const std::string* name,
                        const std::shared_ptr<const mr::Image>* iconSprite) {
    if (ui::Text* v = value.get()) v->text = format00(min) + " / " + format00(max);
    // Guards the division: 3 of 12 fills 0.25, while a max of zero gives an empty bar.
    if (ui::Image* f = fill.get()) f->fillAmount = max != 0.0f ? min / max : 0.0f;
    if (name)
        if (ui::Text* t = title.get()) t->text = *name;
    if (iconSprite)
        if (ui::Image* i = icon.get()) i->sprite = *iconSprite;
}

}  // namespace mr
