#pragma once
// A second weapon chooser: a scrolling row of weapons with their stats; owned weapons are
// equipped, the others unlocked for a rewarded ad.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Image.h"

namespace mr {

namespace ui {
class Image;
class ScrollRect;
class Text;
}  // namespace ui

struct WeaponsPanelWeapon {
    Ref<GameObject> equipped;
    Ref<GameObject> Selected;
    Ref<GameObject> Icon;  // carries an image
    std::shared_ptr<const mr::Image> TitleImg;
    int index = 0;  // weapon ID
    std::string powerTxt, zoomTxt, capacityTxt, infraredTxt;
};

class WeaponsPanel : public Component {
public:
    std::vector<WeaponsPanelWeapon> weapons;
    Ref<ui::Image> selectedImage;
    Ref<ui::Image> titleImage;
    Ref<ui::Text> powerTxt, zoomTxt, capacityTxt, infraredTxt;
    Ref<GameObject> particleEffect;
    Ref<GameObject> weaponBuyButton, weaponEquipButton, weaponEquippedButton, weaponLockedButton;
    Ref<ui::ScrollRect> scrollRect;
    int currentIndex = 0;

    void OnClickWeapon(int index);
    void OnButtonClick();

    void onEnable() override;

private:
    void hideLooks();
    void display(WeaponsPanelWeapon& w);
    WeaponsPanelWeapon* find(int index);
};

}  // namespace mr
