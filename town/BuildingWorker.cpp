/*
 * Runs a building's customer queue and its cash store. update() polls the customer who was called
 * BuildingLimit calls ago and calls the next in the list once that one's IsCalledTowardsBuilding
 * flag is clear, which Customer does at the end of a visit. Customer pays in through
 * AddBuildingCash, which saves the store and lets topUp() grow the drawn stack towards it.
 */
#include "town/BuildingWorker.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "town/Customer.h"
#include "town/TownPrefs.h"

namespace mr {

void BuildingWorker::start() {
    CashBuildingHolds = townprefs::getClamped(engine(), townkeys::CashBuildingHolds(index), 0, kMaxStore);
    topUp();
    CallCustomer();
    if (BuildingLimit > 1) CallCustomer();
}

void BuildingWorker::update() {
    const int n = static_cast<int>(People.size());
    if (n == 0 || BuildingLimit > n) {
        if (!warned_)
            MR_LOG_ERROR("TOWN: building %d has %d customers for a limit of %d; nobody is called", index, n,
                         BuildingLimit);
        warned_ = true;
        return;
    }
    // With 5 customers, a limit of 2 and CurrentCustomerIndex 1, k is -1 and wraps to 4. The check
    // above keeps BuildingLimit at or below n, so a single wrap is enough.
    int k = CurrentCustomerIndex - BuildingLimit;
    if (k < 0) k += n;
    if (Customer* c = People[static_cast<size_t>(k)].get(); c && !c->IsCalledTowardsBuilding) CallCustomer();
}

void BuildingWorker::CallCustomer() {
    if (People.empty()) return;
    CurrentCustomerIndex = std::clamp(CurrentCustomerIndex, 0, static_cast<int>(People.size()) - 1);
    Customer* c = People[static_cast<size_t>(CurrentCustomerIndex)].get();
    if (c) {
        if (!c->BuildingBuyPoint.empty() && c->BuildingBuyPoint[0])
            c->FaceTowards(c->BuildingBuyPoint[0]->transform().position());
        c->IsCalledTowardsBuilding = true;
        c->GymStayPointIndex = CurrentCustomerIndex;
        if (DoesShowImages) c->ShowBubble(c->StuffNeededSprite);
    }
    CurrentCustomerIndex = (CurrentCustomerIndex + 1) % static_cast<int>(People.size());
}

void BuildingWorker::AddBuildingCash(int cashToAdd) {
    // Summed in 64 bits so that a large cashToAdd can't overflow before the clamp.
    const long long sum = static_cast<long long>(CashBuildingHolds) + cashToAdd;
    CashBuildingHolds = static_cast<int>(std::clamp<long long>(sum, 0, kMaxStore));
    townprefs::set(engine(), townkeys::CashBuildingHolds(index), CashBuildingHolds);
    topUp();
}

void BuildingWorker::topUp() {
    GameObject* place = CashHoldingPlace.get();
    if (!place) return;
    // The cell is worked out from the count because RemoveTopPiece lowers the count and leaves
    // these fields alone. Piece 22 goes to row 2, column 1, layer 1.
    currentRow = cashToInstantiate % 16 % 4;
    currentColumn = cashToInstantiate % 16 / 4;
    currentHeight = cashToInstantiate / 16;
    // A store above the cap refills the stack: with 99 units and 63 pieces left, one more is
    // drawn.
    const int wanted = std::min(CashBuildingHolds, kMaxDrawnPieces);
    while (cashToInstantiate < wanted) {
        GameObject& piece = place->createChild("Cash");
        piece.transform().setLocalPosition(
            {spacingX * static_cast<float>(currentRow) + currentRowOffset,
             currentHeightOffset + static_cast<float>(currentHeight),
             spacingY * static_cast<float>(currentColumn) + currentColumnOffset});
        if (cashPrefab.mesh) piece.addComponent<MeshRenderer>(cashPrefab.mesh, cashPrefab.material);
        if (++currentRow == 4) {
            currentRow = 0;
            if (++currentColumn == 4) {
                currentColumn = 0;
                ++currentHeight;
            }
        }
        ++cashToInstantiate;
    }
}

void BuildingWorker::RemoveTopPiece() {
    if (cashToInstantiate > 0) --cashToInstantiate;
    GameObject* place = CashHoldingPlace.get();
    if (!place) return;
    const auto& children = place->children();
    // Searched from the back, where the newest piece is. Children already marked destroyed can
    // still be listed and are passed over.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (!(*it)->isDestroyed()) {
            (*it)->destroy();
            return;
        }
}

int BuildingWorker::piecesShown() const {
    int count = 0;
    if (GameObject* place = CashHoldingPlace.get())
        for (const auto& child : place->children())
            if (!child->isDestroyed()) ++count;
    return count;
}

}  // namespace mr
