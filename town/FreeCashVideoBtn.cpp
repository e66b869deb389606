/*
 * Reports the player stepping on and off the pad to LevelManager, with occupied_ pairing each exit
 * with an enter.
 */
#include "town/FreeCashVideoBtn.h"

#include "platform/physics/Collider.h"
#include "town/LevelManager.h"

namespace mr {

void FreeCashVideoBtn::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player") || !_levelManager) return;
    occupied_ = true;
    _levelManager->OnRewardPadEnter(*this);
}

void FreeCashVideoBtn::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player") || !_levelManager || !occupied_) return;
    occupied_ = false;
    _levelManager->OnRewardPadExit(*this);
}

void FreeCashVideoBtn::onDisable() {
    if (!occupied_ || !_levelManager) return;
    // Cleared first, so a trigger exit arriving after the pad is hidden isn't reported again.
    occupied_ = false;
    _levelManager->OnRewardPadExit(*this);
}

}  // namespace mr
