/*
 * Shows achievement and statistic records in panel rows, and pays out when a finished achievement
 * is collected. SetData keeps a copy of the record and fill pushes it to the widgets that are
 * bound. The button listener set there leads to Collect, which marks the copy, has the profile
 * collect by index and runs fill again.
 */
#include "menus/AchievementItem.h"

#include <cstdio>

#include "menus/UIScreenHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Controller.h"
#include "profile/SaturatingAdd.h"

namespace mr {

void AchievementItem::SetData(const Achievement::Item& record, size_t index) {
    item = record;
    hasItem = true;
    recordIndex = index;
    fill();
}

void AchievementItem::fill() {
    if (!hasItem) return;
    if (ui::Text* t = title.get()) t->text = item.Title;
    if (ui::Text* t = detail.get()) t->text = item.Detail;
    if (ui::Text* t = count.get())
        t->text = std::to_string(item.CurrentCount) + " / " + std::to_string(item.MaxCount);
    if (ui::Image* i = icon.get(); i && item.Icon) i->sprite = item.Icon;
    // A goal of 0 is caught before the division: 3 of 12 fills 0.25 of the bar, 3 of 0 leaves it
    // empty.
    if (ui::Image* f = filler.get())
        f->fillAmount = item.MaxCount > 0
                            ? static_cast<float>(item.CurrentCount) / static_cast<float>(item.MaxCount)
                            : 0.0f;
    if (ui::Button* b = completed.get()) {
        b->gameObject().setActive(item.CurrentCount >= item.MaxCount && !item.IsCollected);
        if (!item.IsCollected) {
            // fill runs again on every SetData, so the old listener goes first or they would pile
            // up on the button.
            b->onClick.removeAllListeners();
            b->onClick.addListener([this] { Collect(); });
        }
    }
    if (GameObject* c = collected.get()) c->setActive(item.IsCollected);
}

void AchievementItem::Collect() {
    if (!hasItem || item.IsCollected) return;
    // Marked before paying, so a second click stops at the guard above.
    item.IsCollected = true;
    if (Controller* profile = Controller::Instance)
        if (const int gold = profile->CollectAchievement(recordIndex); gold > 0) {
            // The gold takes exactly one of the two routes, so it is credited once.
            if (UIScreenHandler* menu = UIScreenHandler::Instance)
                menu->AddGold(gold);
            else
                profile->setGold(SaturatingAdd(profile->Gold(), gold));
        }
    fill();
}

void StatisticItem::SetData(const Statistic::Item& record) {
    item = record;
    if (ui::Text* t = title.get()) t->text = item.Title;
    if (ui::Text* t = detail.get()) t->text = item.Detail;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(item.Count));
    if (ui::Text* t = count.get()) t->text = buf;
    if (ui::Image* i = icon.get(); i && item.Icon) i->sprite = item.Icon;
}

}  // namespace mr
