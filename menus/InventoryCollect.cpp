/*
 * Tracks which weapons are still to be collected at a spot and hides the spot once none are left.
 * TriggerHandler remembers the InventoryCollect it touched and calls OnAction, which turns ivTypes
 * into weapon IDs. ItemCollected then crosses them off.
 */
#include "menus/InventoryCollect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "profile/Controller.h"

namespace mr {

void InventoryCollect::OnAction(bool) {
    // The list is filled only once. When the profile has no weapons yet, IsGet stays false and the
    // next contact tries again.
    if (IsGet) return;
    Controller* p = Controller::Instance;
    if (!p || p->data.Weapons.empty()) return;
    for (WeaponType t : ivTypes) typesItem.push_back(p->GetWeapon(t).ID);
    IsGet = true;
}

void InventoryCollect::ItemCollected(const Weapon& item) {
    auto it = std::find(typesItem.begin(), typesItem.end(), item.ID);
    // Removes one entry per call, so an ID listed twice must be collected twice.
    if (it != typesItem.end()) typesItem.erase(it);
    if (typesItem.empty()) gameObject().setActive(false);
}

void InventoryCollect::Show(std::vector<WeaponType> types) {
    ivTypes = std::move(types);
    gameObject().setActive(true);
}

void TriggerHandler::onTriggerEnter(Collider& other) {
    if (auto* collect = other.gameObject().getComponent<InventoryCollect>()) ivCollect = refOf(collect);
    MR_LOG_DEBUG("TriggerTrue");
    if (InventoryCollect* c = ivCollect.get()) c->OnAction(true);
}

void TriggerHandler::onTriggerExit(Collider&) {
    MR_LOG_DEBUG("TriggerFalse");
    if (InventoryCollect* c = ivCollect.get()) c->OnAction(false);
}

}  // namespace mr
