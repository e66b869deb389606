#pragma once
// A point of an island's walking graph; customers wander from one to a random linked one.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class WayPoints : public Component {
public:
    std::vector<Ref<WayPoints>> Links;

    // A uniformly random link through the engine's seeded generator; nullptr without links.
    WayPoints* GetNextPoint();
};

}  // namespace mr
