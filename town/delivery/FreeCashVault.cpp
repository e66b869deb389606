/*
 * Turns the player's entry into a trigger into an ad request, and a granted reward into one call
 * to the cash printer.
 */
#include "town/delivery/FreeCashVault.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "town/delivery/CashPlacer.h"
#include "town/delivery/ReferenceManager.h"

namespace mr {

void FreeCashVault::start() {
    if (!GlobalConstant::isFreeCashBtn) gameObject().setActive(false);
}

void FreeCashVault::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || !Controller::Instance) return;
    Controller::Instance->RewardedInterstitial(
        [self = ref<FreeCashVault>()](bool granted) {
            // The answer can arrive after this object is gone, so the callback holds a reference
            // and tests it. A refusal leaves the offer standing.
            if (!granted || !self) return;
            // Hidden before the cash is added, which withdraws the offer once it is granted.
            self->gameObject().setActive(false);
            if (ReferenceManager* hub = ReferenceManager::Instance)
                if (CashPlacer* printer = hub->cashPlacer.get()) printer->AddCashOnMoneyContainer();
        },
        "Free600Cash");
}

}  // namespace mr
