#pragma once
// A finished building of the island town: it calls its customers one after another, each served
// customer adds a unit to its cash store, and the store shows as a stack of cash pieces that the
// player collects for 2 coins a unit. Only the store persists ("CashBuildingHolds" + index).

#include <functional>
#include <memory>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace mr {

class Customer;

// One cash piece: what a copy of the template looks like.
struct CashPiece {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
};

class BuildingWorker : public Component {
public:
    static constexpr int kMaxStore = 99999;     // a saved store beyond this is a damaged save
    static constexpr int kMaxDrawnPieces = 64;  // four full layers; the count itself stays exact

    int index = 0;
    std::vector<Ref<Customer>> People;
    Ref<GameObject> CashHoldingPlace;
    Ref<Animator> buildinigAnimator;
    int CurrentCustomerIndex = 0;
    int BuildingLimit = 2;
    int CashBuildingHolds = 0;
    bool DoesHideCharcter = false;
    bool DoesShowImages = true;
    bool IsGym = false;
    bool IsToilet = false;
    CashPiece cashPrefab;
    float spacingX = 1.0f, spacingY = 1.0f;
    float currentRowOffset = 0.0f, currentColumnOffset = 0.0f, currentHeightOffset = 0.0f;
    int cashToInstantiate = 0;
    int currentRow = 0, currentColumn = 0, currentHeight = 0;

    // Adds a signed number of units to the store, writes it and tops up the stack.
    void AddBuildingCash(int cashToAdd);
    void CallCustomer();
    // Removes the top piece (the player's collection takes one per unit).
    void RemoveTopPiece();
    // Pieces in the stack that are not on their way out.
    int piecesShown() const;

    void start() override;
    void update() override;

private:
    void topUp();
    bool warned_ = false;
};

}  // namespace mr
