#pragma once
// Numbers the building chain, hands out its prices, and on start-up puts the printer and the
// character where the current building wants them.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class BuildingScript;

class BuildingManager : public Component {
public:
    std::vector<Ref<BuildingScript>> buildingManagers;  // chain order
    int indexer = 0;                                    // first chain number
    std::vector<int> buildingPrices;                    // one per building, chain order

    // Called once by the hub on its creation.
    void GameInit();
    // The saved current building, pulled into the chain (a damaged save points past it).
    int currentIndex() const;
    BuildingScript* building(int index) const;
};

// The object at the top of o's hierarchy.
GameObject& topLevelAncestor(GameObject& o);

}  // namespace mr
