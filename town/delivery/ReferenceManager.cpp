/*
 * Publishes the hub and starts the chain's setup on awake, then clears the shared pointers on
 * destruction.
 */
#include "town/delivery/ReferenceManager.h"

#include "town/delivery/BuildingManager.h"

namespace mr {

int ReferenceManager::gemsFor(int chainNumber) const {
    if (chainNumber < 0 || chainNumber >= static_cast<int>(gemsToGive.size())) return 0;
    return gemsToGive[static_cast<size_t>(chainNumber)];
}

void ReferenceManager::awake() {
    // Set before GameInit, so setup code can already reach the hub.
    Instance = this;
    if (BuildingManager* manager = buildingManager.get()) manager->GameInit();
}

void ReferenceManager::onDestroy() {
    // A hub that another has replaced must not clear the newer one's pointers.
    if (Instance == this) {
        Instance = nullptr;
        buildingScript = {};
    }
}

}  // namespace mr
