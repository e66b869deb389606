#pragma once
// A second delivery point: a handed-over bill that falls into it pays its building.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class BuildingScript;

class CashTrigger : public Component {
public:
    Ref<BuildingScript> myBuildingScript;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace mr
