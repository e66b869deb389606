#pragma once
// The town fixture with the delivery district loaded, and reach into its parts by the hub.

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/scene/SceneManager.h"
#include "tests/town/TownFixture.h"
#include "town/delivery/BuildingManager.h"
#include "town/delivery/BuildingScript.h"
#include "town/delivery/CashCollector.h"
#include "town/delivery/CashPlacer.h"
#include "town/delivery/DeliveryScene.h"
#include "town/delivery/ReferenceManager.h"

namespace mr::towntest {

class DeliveryTest : public TownTest {
protected:
    void loadDistrict(int gold) {
        profile->setGold(gold);
        prefs().setInt("IsGameOpenFirstTime", 1);
        engine->scenes().requestLayout(kTownScene, kDeliveryLayout);
        engine->scenes().loadScene(kTownScene);
        engine->tick(1.0f / 60.0f);
        ASSERT_TRUE(ReferenceManager::Instance) << "the district did not load";
    }
    ReferenceManager& hub() { return *ReferenceManager::Instance; }
    CashPlacer& printer() { return *hub().cashPlacer; }
    CashCollector& carrier() { return *hub().cashCollector; }
    BuildingScript& chain(int i) { return *hub().buildingManager->building(i); }
    BuildingScript& current() { return *ReferenceManager::buildingScript; }
    Collider& container() { return *printer().popUpPoint->getComponent<Collider>(); }
    // Waits until the printer has printed everything and is idle again.
    void printAll() {
        for (int i = 0; i < 6000 && printer().IsPrinting; ++i) engine->tick(1.0f / 60.0f);
        ASSERT_FALSE(printer().IsPrinting);
    }
    // The carrier stands in the container for n physics steps.
    void pickUp(int steps) {
        for (int i = 0; i < steps; ++i) carrier().onTriggerStay(container());
    }
    // One hand-over to the current building, standing in its trigger.
    void handOver() {
        Collider& trigger = *current().myColl;
        carrier().onTriggerStay(trigger);
        engine->advance(current().deleyToSpendCoins + 0.05f);
    }
};

}  // namespace mr::towntest
