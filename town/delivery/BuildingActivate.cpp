/*
 * On enable, switches the listed buildings off, then brings back the first, and the second if the
 * first was already unlocked.
 */
#include "town/delivery/BuildingActivate.h"

#include "platform/core/Log.h"
#include "town/delivery/BuildingScript.h"

namespace mr {

void BuildingActivate::onEnable() {
    if (myChildBuilding.size() < 2 || !myChildBuilding[0] || !myChildBuilding[1]) {
        MR_LOG_ERROR("TOWN: '%s' pairs buildings but holds fewer than two", gameObject().name().c_str());
        return;
    }
    for (auto& b : myChildBuilding)
        if (b) b->gameObject().setActive(false);
    // Noted before the first building's own activation reads its save.
    const bool firstLocked = myChildBuilding[0]->isLock;
    myChildBuilding[0]->gameObject().setActive(true);
    // On a later enable the first building skips its load, so this line brings the second back.
    if (!firstLocked) myChildBuilding[1]->gameObject().setActive(true);
}

}  // namespace mr
