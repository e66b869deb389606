/*
 * Draws one level card from the controller's level data and handles a tap on it. Refresh runs on
 * each activation, takes the level number from the card's place among its siblings and picks the
 * locked, selected or completed look. A tap on an unlocked card selects its level and moves on
 * through the screen handler.
 */
#include "menus/UICard.h"

#include "menus/MenuCommon.h"
#include "menus/UIScreenHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "profile/Controller.h"
#include "ui/Shown.h"

namespace mr {

void UICard::onEnable() {
    Refresh();
}

void UICard::Refresh() {
    // The original sprite has to be saved before the code below replaces it; without the flag, a
    // later refresh would save another card's icon.
    if (!captured_) {
        if (ui::Image* icon = CardIcon.get()) startIcon = icon->sprite;
        captured_ = true;
    }
    LevelNO = static_cast<int>(gameObject().siblingIndex());
    Controller* p = Controller::Instance;
    if (!p || p->data.Modes.empty()) return;
    const Level& level = p->getCurrentLevel(p->SelectedMode, LevelNO);
    const Card& card = p->GetCard(static_cast<CardType>(level.Card));
    if (ui::Text* t = CardName.get()) t->text = card.Name;
    if (ui::Text* t = LevelText.get()) t->text = std::to_string(LevelNO + 1);
    if (ui::Text* t = MapName.get()) t->text = p->data.GetEnvironment(level.MapID).Name;

    if (ui::Image* icon = CardIcon.get()) {
        icon->sprite = level.Card == kDinosaurCard ? startIcon : card.Icon();
        // Must precede the position, which is half the resulting width: an icon 400 wide goes to x
        // = 200. The dinosaur's height is overridden last and leaves the width alone.
        icon->setNativeSize();
        if (auto* rt = icon->getComponent<ui::RectTransform>()) {
            rt->anchoredPosition = {rt->sizeDelta.x * 0.5f, 0.0f};
            if (level.Card == kDinosaurCard) rt->sizeDelta.y = kDinosaurIconHeight;
        }
    }
    const int unlock = p->UnlockLevel();
    const int selected = p->SelectedLevel();
    // With an unlock level of 4, cards 0 to 4 are open and card 5 is the first locked one.
    const bool isLocked = LevelNO > unlock;
    const bool isSelected = LevelNO == selected;
    setShown(locked, isLocked);
    setShown(selector, isSelected);
    auto look = [](ui::Image* image, const std::shared_ptr<const Image>& sprite, glm::vec4 color) {
        if (!image) return;
        if (sprite)
            image->sprite = sprite;
        else
            image->color = color;
    };
    // Locked wins over selected, and an open card that is not selected takes the completed look.
    if (isLocked) {
        look(mainBG.get(), mainLocked, mainLockedColor);
        look(blockBG.get(), blockLocked, blockLockedColor);
    } else if (isSelected) {
        look(mainBG.get(), mainSelected, mainSelectedColor);
        look(blockBG.get(), blockSelected, blockSelectedColor);
    } else {
        look(mainBG.get(), mainCompleted, mainCompletedColor);
        look(blockBG.get(), blockCompleted, blockCompletedColor);
    }
    transform().setLocalScale(glm::vec3(isSelected ? 1.0f : 0.9f));
    // Moving the shared control here takes it away from the card that had it. With level 3
    // selected, card 4 receives it.
    if (LevelNO == selected + 1) {
        if (GameObject* control = WatchVideoToUnlockLevel.get()) {
            control->setParent(&gameObject(), false);
            if (auto* rt = control->getComponent<ui::RectTransform>()) rt->anchoredPosition = {0.0f, 0.0f};
            control->transform().setLocalScale(glm::vec3(1.0f));
            control->setActive(true);
        }
    }
}

void UICard::OnLevelClick() {
    // Relies on the lock object's active state, which Refresh sets.
    if (GameObject* lock = locked.get(); lock && lock->activeSelf()) return;
    if (Controller* p = Controller::Instance) p->setSelectedLevel(LevelNO);
    if (UIScreenHandler::Instance) UIScreenHandler::Instance->OnWeaponButton();
}

}  // namespace mr
