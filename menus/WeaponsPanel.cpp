/*
 * Runs a weapon chooser in which at most one of four button looks (buy, equip, equipped, locked)
 * is visible. A tap on a weapon displays it and picks the look, and the action button later reads
 * the visible look to decide what to do with currentIndex. After an equip or an unlock the panel
 * calls its own onEnable to redraw everything from the profile.
 */
#include "menus/WeaponsPanel.h"

#include "menus/MenuCommon.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "profile/Controller.h"
#include "ui/Shown.h"

namespace mr {

// Callers run this before showing a look. Two visible at once would make OnButtonClick ambiguous,
// as it tests equip before buy.
void WeaponsPanel::hideLooks() {
    for (auto* look : {&weaponBuyButton, &weaponEquipButton, &weaponEquippedButton, &weaponLockedButton})
        setShown(*look, false);
}

// Returns the first entry with that weapon ID, or null. The pointer goes into the weapons vector,
// so it must not be kept across a change to that vector.
WeaponsPanelWeapon* WeaponsPanel::find(int index) {
    for (auto& w : weapons)
        if (w.index == index) return &w;
    return nullptr;
}

// Marks w as selected but does not unmark the others; both callers clear every Selected mark
// first. Widgets that are not set are skipped.
void WeaponsPanel::display(WeaponsPanelWeapon& w) {
    Controller* p = Controller::Instance;
    setShown(w.Selected, true);
    if (ui::Image* t = titleImage.get()) t->sprite = w.TitleImg;
    // The empty check prevents a division by zero. With 8 weapons in the profile, index 4 gives 2
    // / 8 = 0.25, and index 2 gives 0.
    if (ui::ScrollRect* s = scrollRect.get(); s && p && !p->data.Weapons.empty())
        s->setHorizontalNormalizedPosition(static_cast<float>(w.index - 2) /
                                           static_cast<float>(p->data.Weapons.size()));
    if (ui::Image* sel = selectedImage.get())
        if (GameObject* icon = w.Icon.get())
            if (auto* img = icon->getComponent<ui::Image>()) sel->sprite = img->sprite;
    if (GameObject* effect = particleEffect.get())
        if (GameObject* icon = w.Icon.get()) {
            effect->transform().setPosition(icon->transform().position());
            auto* from = icon->getComponent<ui::RectTransform>();
            auto* to = effect->getComponent<ui::RectTransform>();
            if (from && to) to->anchoredPosition = from->anchoredPosition;
            playBurst(*effect);
        }
    // From here on OnButtonClick acts on this weapon.
    currentIndex = w.index;
    if (ui::Text* t = powerTxt.get()) t->text = w.powerTxt;
    if (ui::Text* t = zoomTxt.get()) t->text = w.zoomTxt;
    if (ui::Text* t = capacityTxt.get()) t->text = w.capacityTxt;
    if (ui::Text* t = infraredTxt.get()) t->text = w.infraredTxt;
}

void WeaponsPanel::onEnable() {
    hideLooks();
    // Without a Controller, -1 stands for no selection; if no entry matches, all four looks stay
    // hidden.
    const int selected = Controller::Instance ? Controller::Instance->SelectedWeapon() : -1;
    for (auto& w : weapons) {
        setShown(w.equipped, false);
        setShown(w.Selected, false);
    }
    if (WeaponsPanelWeapon* w = find(selected)) {
        setShown(w->equipped, true);
        setShown(weaponEquippedButton, true);
        display(*w);
    }
}

void WeaponsPanel::OnClickWeapon(int index) {
    menuClick(0);
    hideLooks();
    Controller* p = Controller::Instance;
    const int selected = p ? p->SelectedWeapon() : -1;
    for (auto& w : weapons) {
        setShown(w.Selected, false);
        setShown(w.equipped, w.index == selected);
    }
    WeaponsPanelWeapon* w = find(index);
    // An unknown index leaves currentIndex as it was and no look visible, so the action button
    // then does nothing.
    if (!w || !p) return;
    display(*w);
    const Weapon& catalogue = p->GetWeapon(static_cast<WeaponType>(index));
    // The order matters: the selected weapon is also a purchased one in the usual case, and must
    // show as equipped first. Purchase is tested before progress, so an owned weapon is never
    // locked. With a progression of 3, index 4 can be bought and index 5 is locked, as 3 + 1 < 5.
    if (index == selected)
        setShown(weaponEquippedButton, true);
    else if (catalogue.ID == index && catalogue.IsPurchased())
        setShown(weaponEquipButton, true);
    else if (p->Progression() + 1 < index)
        setShown(weaponLockedButton, true);
    else
        setShown(weaponBuyButton, true);
}

// Does nothing while the equipped or locked look is showing.
void WeaponsPanel::OnButtonClick() {
    Controller* p = Controller::Instance;
    if (!p) return;
    if (isShown(weaponEquipButton)) {
        p->setSelectedWeapon(currentIndex);
        onEnable();
    } else if (isShown(weaponBuyButton)) {
        // The video's answer may come after the panel is gone or shows another weapon, so the
        // callback holds a reference it can test and its own copy of the index.
        Ref<WeaponsPanel> self = ref<WeaponsPanel>();
        const int index = currentIndex;
        p->RewardedVideo(
            [self, index](bool watched) {
                Controller* profile = Controller::Instance;
                if (!watched || !profile) return;
                const Weapon& w = profile->GetWeapon(static_cast<WeaponType>(index));
                if (w.ID == index) w.setIsPurchased(true);
                profile->VideoEvent("Weapon_" + std::to_string(index) + "_Unlocked");
                profile->setSelectedWeapon(index);
                if (WeaponsPanel* panel = self.get()) panel->onEnable();
            },
            "OnWeaponUnlock");
    }
}

}  // namespace mr
