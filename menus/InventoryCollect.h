#pragma once
// A list of weapon types that a trigger volume reports (TriggerHandler), shown until every weapon
// of the list has been collected.

#include <vector>

#include "platform/core/Component.h"
#include "profile/GameData.h"

namespace mr {

class InventoryCollect : public Component {
public:
    std::vector<WeaponType> ivTypes;
    std::vector<int> typesItem;  // weapon IDs, built once from ivTypes
    bool IsGet = false;

    void OnAction(bool trigger);
    void ItemCollected(const Weapon& item);
    void Show(std::vector<WeaponType> types);
};

class TriggerHandler : public Component {
public:
    Ref<InventoryCollect> ivCollect;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace mr
