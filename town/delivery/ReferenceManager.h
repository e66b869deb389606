#pragma once
// The delivery district's hub: every part of the district finds the others through it, and the
// current building of the chain is kept here. Its creation sets up the chain.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class ArrowController;
class BuildingManager;
class BuildingScript;
class CameraPositionLerping;
class CashCollector;
class CashPlacer;
class Meta_PatchShifter;
class Meta_SoundManager;
class MetaCameraFollow;
class PositionLerper;
class UserControlEventListner;
class VibrationController;

class ReferenceManager : public Component {
public:
    static inline ReferenceManager* Instance = nullptr;
    static inline Ref<BuildingScript> buildingScript;  // the current building of the chain

    Ref<CashPlacer> cashPlacer;
    Ref<CashCollector> cashCollector;
    Ref<PositionLerper> positionLerper;
    Ref<GameObject> playerReference;
    Ref<BuildingManager> buildingManager;
    Ref<MetaCameraFollow> playerCamera;
    std::vector<int> gemsToGive;  // Cash bonus per chain number of a paid building
    Ref<UserControlEventListner> userScreen;
    Ref<VibrationController> vibration;
    Ref<ArrowController> arrowController;
    Ref<Meta_SoundManager> meta_SoundManager;
    Ref<Meta_PatchShifter> meta_PatchShifter;
    Ref<CameraPositionLerping> actionCamLerp;

    // The Cash bonus of a chain number; 0 past the list.
    int gemsFor(int chainNumber) const;

    void awake() override;
    void onDestroy() override;
};

}  // namespace mr
