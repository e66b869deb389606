/*
 * Shows the picture for the due step of the daily cycle and pays that step out when the player
 * claims it. Show fixes rewardIndex from DailyReward, and OnClaimReward pays by that stored value,
 * so Show has to run before a claim. OnEnd closes the panel without paying.
 */
#include "menus/DailyRewardClaim.h"

#include "menus/DailyReward.h"
#include "menus/UIScreenHandler.h"
#include "platform/ui/Button.h"
#include "profile/Controller.h"

namespace mr {

namespace {
// Depth-first search: an object's own button wins over its children's, and an earlier child's
// whole subtree is searched before the next child. Null when there is no button.
ui::Button* firstButton(GameObject& root) {
    if (auto* b = root.getComponent<ui::Button>()) return b;
    for (const auto& child : root.children())
        if (ui::Button* b = firstButton(*child)) return b;
    return nullptr;
}
}  // namespace

void DailyRewardClaim::Show() {
    DailyReward* daily = DailyReward::Instance;
    if (!daily || !daily->IsAvailable || rewards.empty()) return;
    // The index wraps over the pictures: with 7 rewards, RewardIndex 9 gives step 2. The check
    // above for an empty list also keeps this from dividing by zero.
    rewardIndex = daily->RewardIndex % static_cast<int>(rewards.size());
    for (size_t i = 0; i < rewards.size(); ++i)
        if (GameObject* r = rewards[i].get()) r->setActive(static_cast<int>(i) == rewardIndex);
    gameObject().setActive(true);
    gameObject().setAsLastSibling();
}

void DailyRewardClaim::OnClaimReward() {
    if (DailyReward* daily = DailyReward::Instance) daily->ClaimPrize();
    Controller* c = Controller::Instance;
    UIScreenHandler* menu = UIScreenHandler::Instance;
    switch (rewardIndex) {
        case 0:
            if (c) c->setEnergy(10);
            if (menu) menu->AddEnergy(0);
            break;
        case 1:
            if (menu) menu->AddCash(1000);
            break;
        case 2:
            if (menu) menu->AddCash(50);
            break;
        case 4:
            if (c) c->GetCard(CardType::Dinosaur).setIsUnlocked(true);
            break;
        default:
            break;
    }
    if (ui::Button* b = firstButton(gameObject())) b->interactable = false;
}

void DailyRewardClaim::OnEnd() {
    gameObject().setActive(false);
}

}  // namespace mr
