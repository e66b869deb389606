/*
 * Turns a bill that touches this trigger into a payment to the linked building.
 */
#include "town/delivery/CashTrigger.h"

#include "platform/physics/Collider.h"
#include "town/delivery/BuildingScript.h"
#include "town/delivery/MoneyScript.h"

namespace mr {

void CashTrigger::onTriggerEnter(Collider& other) {
    GameObject& bill = other.gameObject();
    if (!bill.compareTag("cash")) return;
    MoneyScript* money = bill.getComponent<MoneyScript>();
    // A bill still in the carried stack also has the tag, so cashOutofHand decides whether it
    // counts.
    if (!money || !money->cashOutofHand) return;
    bill.setActive(false);
    if (BuildingScript* building = myBuildingScript.get()) building->MaterialObject(money->cashValue);
}

}  // namespace mr
