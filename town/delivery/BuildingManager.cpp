/*
 * Sets the chain up and answers which building is current. GameInit writes numbers and prices into
 * the buildings, then uses the saved index to place the printer and the character. Prices have to
 * be in before a building's first activation, which reads valueToUnlock to work out what is left
 * to pay.
 */
#include "town/delivery/BuildingManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "town/delivery/ArrowController.h"
#include "town/delivery/BuildingScript.h"
#include "town/delivery/CashPlacer.h"
#include "town/delivery/PrefHandler.h"
#include "town/delivery/ReferenceManager.h"

namespace mr {

GameObject& topLevelAncestor(GameObject& o) {
    GameObject* top = &o;
    while (top->parent()) top = top->parent();
    return *top;
}

// In a chain of 5 a saved 7 reads as 4 and a saved -1 as 0. An empty chain gives 0, for which
// building() returns nullptr. The save itself is not rewritten.
int BuildingManager::currentIndex() const {
    const int count = static_cast<int>(buildingManagers.size());
    const int saved = PrefHandler::BuildingIndex(engine());
    const int index = std::clamp(saved, 0, std::max(0, count - 1));
    if (index != saved)
        MR_LOG_WARN("TOWN: saved Building_Index %d is outside the chain of %d; the chain goes on at %d",
                    saved, count, index);
    return index;
}

BuildingScript* BuildingManager::building(int index) const {
    if (index < 0 || index >= static_cast<int>(buildingManagers.size())) return nullptr;
    return buildingManagers[static_cast<size_t>(index)].get();
}

void BuildingManager::GameInit() {
    for (size_t i = 0; i < buildingManagers.size(); ++i)
        if (BuildingScript* b = buildingManagers[i].get()) b->myBuildingIndex = indexer + static_cast<int>(i);
    // The counter moves past this chain: 5 buildings numbered from 0 leave it at 5, so a second
    // call would number them from 5.
    indexer += static_cast<int>(buildingManagers.size());
    if (buildingPrices.size() > buildingManagers.size())
        MR_LOG_WARN("TOWN: %zu building prices for a chain of %zu buildings; the extra prices are unused",
                    buildingPrices.size(), buildingManagers.size());
    // Prices match buildings by position; a building beyond the end of the list keeps the price it
    // has.
    for (size_t i = 0; i < buildingPrices.size() && i < buildingManagers.size(); ++i)
        if (BuildingScript* b = buildingManagers[i].get())
            b->valueToUnlock = static_cast<float>(buildingPrices[i]);

    ReferenceManager* hub = ReferenceManager::Instance;
    CashPlacer* printer = hub ? hub->cashPlacer.get() : nullptr;
    GameObject* player = hub ? hub->playerReference.get() : nullptr;
    if (BuildingScript* c = building(currentIndex())) {
        if (printer && printer->myParent && c->cashPlacer) {
            const Transform& at = topLevelAncestor(*c->cashPlacer).transform();
            printer->myParent->transform().setPositionAndRotation(at.position(), at.rotation());
        }
        if (player && c->playerPosition) {
            const Transform& at = c->playerPosition->transform();
            player->transform().setPositionAndRotation(at.position(), at.rotation());
            if (auto* body = player->getComponent<Rigidbody>()) {
                // The body gets the same pose as the transform, so the two agree from the start.
                body->setPosition(at.position());
                body->setRotation(at.rotation());
            }
        }
    }
    if (hub && printer)
        if (ArrowController* arrow = hub->arrowController.get()) arrow->target = printer->gameObject().ref();
    // Switched on after the placing above, so the character does not become active at its old
    // place.
    if (player) player->setActive(true);
    if (printer) topLevelAncestor(printer->gameObject()).setActive(true);
}

}  // namespace mr
