/*
 * Shows one entry of the daily bonus list and handles the click that claims it. The row works on
 * the list's own entry through a pointer, so marking it collected changes the list too.
 * OnItemClick redraws the row, has the list record the claim, then credits the amount.
 */
#include "menus/DailyBonusItem.h"

#include <cstdio>

#include "menus/UIScreenHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mr {

void DailyBonusItem::SetData(DailyBonus::RewardItem* item) {
    myItem = item;
    if (!item) return;
    if (ui::Text* t = title.get()) t->text = item->title;
    if (ui::Image* i = icon.get()) i->sprite = item->icon;
    char amount[32];
    std::snprintf(amount, sizeof amount, "%02d", item->reward);
    if (ui::Text* r = reward.get())
        r->text = std::string(amount) + "/" + DailyBonus::rewardTypeName(item->rewardType);
    const bool claimable = item->IsAvailable && !item->IsCollected;
    if (GameObject* c = claim.get()) c->setActive(claimable);
    if (GameObject* c = claimed.get()) c->setActive(item->IsCollected);
    // The claimable row stands out at 1.12 times its size and drops back to 1 when SetData runs
    // after the claim.
    gameObject().transform().setLocalScale(glm::vec3(claimable ? 1.12f : 1.0f));
    if (auto* b = gameObject().getComponent<ui::Button>()) b->interactable = claimable;
}

void DailyBonusItem::OnItemClick() {
    DailyBonus::RewardItem* item = myItem;
    if (!item || item->IsCollected || !item->IsAvailable) return;
    // Set before anything is credited, so a repeated click is turned away by the guard above.
    item->IsCollected = true;
    SetData(item);
    if (DailyBonus* list = DailyBonus::Instance) list->Claimed();
    // The list credits its amount in the two currencies this game's entries use.
    if (UIScreenHandler* menu = UIScreenHandler::Instance) {
        if (item->rewardType == DailyBonus::RewardType::Cash) menu->AddCash(item->reward);
        if (item->rewardType == DailyBonus::RewardType::Energy) menu->AddEnergy(item->reward);
    }
}

}  // namespace mr
