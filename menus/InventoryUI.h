#pragma once
// The weapon store screen: a row of weapon slots, the turnable model of the current weapon, its
// name, grade, level and price, five stat rows with the next upgrade's gain, and the buy, upgrade
// and next buttons. Offers energy for a rewarded ad when the player has none.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "profile/GameData.h"

namespace mr {

class AudioSource;
class InventoryDrag;
class InventoryModel;
class InventoryUpgradeUI;

namespace ui {
class Button;
class Text;
}  // namespace ui

class InventoryUI : public Component {
public:
    static inline InventoryUI* Instance = nullptr;
    static constexpr float kSwipeHoldSeconds = 0.3f;
    // The rewarded placement of the not-enough-cash dialog, which pays the cash still missing.
    static constexpr const char* kNotEnoughCashPlacement = "NotEnoughCash";

    Ref<InventoryModel> ivModel;
    std::vector<Ref<GameObject>> WeaponList;  // per slot: child 0 highlight, 1 icon, 2 name
    Ref<ui::Text> Name, Type, Price, UpgradeStatus, UpgradeLevel;
    // What the next upgrade costs, on the upgrade button ("MAX" at the last step).
    Ref<ui::Text> UpgradePrice;
    Ref<GameObject> LevelEffect;
    Ref<ui::Button> Next, Buy, Upgrade, Swipe;
    Ref<InventoryUpgradeUI> Power, Zoom, Stability, Clip, Infrared;
    int currentWeapon = -1;  // ID of the weapon shown; -1 before the first Show
    Ref<InventoryDrag> drag;
    double swipeTime = 0.0;
    Ref<AudioSource> swipe;

    // The catalogue entry shown, or nullptr.
    const Weapon* weapon() const;

    void Show(int ID);
    void UpdateDetail(bool isUpgrade);
    void UpgradeCircleEnd();
    void OnSwipe(bool value);
    void OnSwipe(float value);
    void OnBuyButton();
    void OnUpgradeButton();
    void OnNextButton();

    void start() override;
    void onEnable() override;
    void onDestroy() override;

private:
    void notEnoughCash(int price);
    void SwipeOut();
};

}  // namespace mr
