#pragma once
// One building of the delivery chain: while it is the current building and locked, each paper the
// carrier hands over pays part of its price; paid, it shows its finished model, grants its Cash
// bonus and opens the next building, and the last of a patch moves the player to the next patch.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace mr {

class BuildingScript : public Component {
public:
    float valueToUnlock = 0.0f;  // price; set from the manager's price list on start-up
    float cashtoAdd = 0.0f;      // remaining price
    Ref<GameObject> myBuildingPrefab;
    bool isLock = true;
    Ref<ui::Image> filler;
    Ref<ui::Text> cashText;
    Ref<GameObject> panel;
    Ref<GameObject> confettiI;
    bool Init = false;
    Ref<GameObject> PointToPlaceCash;
    Ref<Collider> myColl;  // the delivery trigger, tagged "Targeted_Building"
    int myBuildingIndex = 0;
    Ref<GameObject> positionToLerp;  // optional: the character glides here after completion
    Ref<GameObject> playerPosition;
    Ref<GameObject> cashPlacer;
    Ref<GameObject> myCheakerPoint;
    Ref<AudioSource> buildingSound;
    bool isFinalBuilding = false;
    bool isCompleteProgress = false;
    float deleyToSpendCoins = 0.15f;  // seconds between two deliveries
    int CashRemaining = 0;            // overpayment credit
    Ref<BuildingScript> nextBuilding;

    // One delivered paper worth cash.
    void MaterialObject(float cash);

    void onEnable() override;

private:
    void firstActivation();
    void complete();
    void shiftPatch();
};

}  // namespace mr
