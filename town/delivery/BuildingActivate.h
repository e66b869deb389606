#pragma once
// Shows a pair of chain buildings: the first always, the second once the first is paid.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class BuildingScript;

class BuildingActivate : public Component {
public:
    std::vector<Ref<BuildingScript>> myChildBuilding;  // at least two

    void onEnable() override;
};

}  // namespace mr
