/*
 * Runs the weapon store around currentWeapon: Show picks it, weapon() looks it up again in the
 * profile, and UpdateDetail redraws the texts, buttons and stat rows from it. Buying and upgrading
 * change the profile first and then call UpdateDetail, so the screen follows the stored data. The
 * bool OnSwipe drives the zoom of animator and model and holds a zoom for at least 0.3 s; the
 * float one turns the model. start must run before other classes can reach the screen, since it
 * sets Instance.
 */
#include "menus/InventoryUI.h"

#include <algorithm>

#include "menus/DialogBox.h"
#include "menus/InventoryDrag.h"
#include "menus/InventoryModel.h"
#include "menus/InventoryUpgradeUI.h"
#include "menus/MenuCommon.h"
#include "menus/UIScreenHandler.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Controller.h"
#include "profile/SaturatingAdd.h"
#include "ui/Shown.h"

namespace mr {

namespace {
// Weapons sit in the catalogue at their ID less this.
constexpr int kFirstWeaponId = 2;
// The upgrade animation's end, when the model has finished its upgrade turn.
constexpr float kUpgradeCircleSeconds = 1.2f;
}  // namespace

// Null until Show has set currentWeapon, or while the profile or its catalogue is missing; callers
// test for it.
const Weapon* InventoryUI::weapon() const {
    Controller* p = Controller::Instance;
    if (!p || currentWeapon < 0 || p->data.Weapons.empty()) return nullptr;
    return &p->GetWeapon(static_cast<WeaponType>(currentWeapon));
}

void InventoryUI::start() {
    Instance = this;
    if (!drag) drag = refOf(gameObject().getComponentInChildren<InventoryDrag>(true));
    if (!swipe) swipe = refOf(getComponent<AudioSource>());
    // The listeners keep a Ref and test it on each click, so a click after this component is gone
    // does nothing.
    Ref<InventoryUI> self = ref<InventoryUI>();
    auto bind = [&](Ref<ui::Button>& button, void (InventoryUI::*fn)()) {
        if (ui::Button* b = button.get()) {
            b->onClick.removeAllListeners();
            b->onClick.addListener([self, fn] {
                if (InventoryUI* ui = self.get()) (ui->*fn)();
            });
        }
    };
    bind(Buy, &InventoryUI::OnBuyButton);
    bind(Next, &InventoryUI::OnNextButton);
    bind(Upgrade, &InventoryUI::OnUpgradeButton);
    if (ui::Button* b = Swipe.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener([self] {
            menuClick(0);
            if (InventoryUI* ui = self.get()) ui->OnSwipe(true);
        });
    }
    Controller* p = menuProfile("the weapon store");
    if (!p) return;
    const auto& list = p->data.Weapons;
    for (size_t i = 0; i < WeaponList.size() && i < list.size(); ++i) {
        GameObject* slot = WeaponList[i].get();
        if (!slot) continue;
        if (GameObject* h = slot->child(0)) h->setActive(false);
        if (GameObject* icon = slot->child(1))
            if (auto* image = icon->getComponent<ui::Image>()) image->sprite = list[i].Icon();
        if (GameObject* label = slot->child(2))
            if (auto* text = label->getComponent<ui::Text>()) text->text = list[i].Name;
    }
    Show(p->SelectedWeapon());
    if (p->Energy() == 0) {
        p->ShowDialog(
            "Low Energy!", "Your Energy Is Low : Watch Video Ads to Upgrade Energy or Purchase from Store",
            "Watch Video",
            [](bool watch) {
                // The answer comes later, so the profile is looked up afresh and not captured.
                Controller* profile = Controller::Instance;
                if (!profile) return;
                if (watch) {
                    profile->RewardedVideo(
                        [](bool watched) {
                            if (watched && UIScreenHandler::Instance) UIScreenHandler::Instance->AddEnergy(5);
                        },
                        "LowEnergy");
                } else if (UIScreenHandler::Instance) {
                    UIScreenHandler::Instance->SetScreen(UIScreenHandler::ScreenType::Store);
                }
            },
            false);
    }
}

void InventoryUI::onEnable() {
    // Instance is set in start, so an enable that comes before start does nothing here.
    if (Instance != this) return;
    OnSwipe(false);
    if (InventoryModel* m = ivModel.get()) m->CurrentModel(true);
}

void InventoryUI::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void InventoryUI::Show(int ID) {
    // Slot i stands for weapon ID i + 2: ID 4 lights slot 2 and turns the others off.
    for (size_t i = 0; i < WeaponList.size(); ++i)
        if (GameObject* slot = WeaponList[i].get())
            if (GameObject* h = slot->child(0)) h->setActive(ID == static_cast<int>(i) + kFirstWeaponId);
    gameObject().setActive(true);
    Controller* p = Controller::Instance;
    if (!p || p->data.Weapons.empty()) return;
    // The ID is taken from the entry GetWeapon returns, so all that follows describes that entry
    // even if it differs from the ID asked for.
    currentWeapon = p->GetWeapon(static_cast<WeaponType>(ID)).ID;
    UpdateDetail(false);
    if (InventoryModel* m = ivModel.get()) m->ShowWeapon(static_cast<WeaponType>(currentWeapon));
}

// isUpgrade reaches only the stat rows, which then delay their new numbers for the effect. Showing
// an owned weapon also stores it as the selected one; an unowned weapon can be viewed without
// changing the selection.
void InventoryUI::UpdateDetail(bool isUpgrade) {
    const Weapon* w = weapon();
    if (!w) return;
    if (ui::Text* t = Name.get()) t->text = w->Name;
    if (ui::Text* t = Type.get()) t->text = "Primary";
    // Levels are stored from 0 and shown from 1.
    if (ui::Text* t = UpgradeLevel.get()) t->text = std::to_string(w->UpgradeLevel() + 1);
    if (ui::Text* t = UpgradeStatus.get()) t->text = w->UpgradeStatus();
    if (ui::Text* t = Price.get())
        t->text = Controller::GetArrangeAmount(std::to_string(std::max(0, w->Price)));
    const bool owned = w->IsPurchased();
    if (ui::Button* b = Upgrade.get()) {
        b->gameObject().setActive(owned);
        b->interactable = w->HasUpgrade();
    }
    if (ui::Text* t = UpgradePrice.get())
        t->text =
            w->HasUpgrade() ? Controller::GetArrangeAmount(std::to_string(w->NextUpgrade().Price)) : "MAX";
    if (ui::Button* b = Buy.get()) b->gameObject().setActive(!owned);
    if (ui::Button* b = Next.get()) b->gameObject().setActive(owned);
    if (ui::Text* t = Price.get())
        if (GameObject* parent = t->gameObject().parent()) parent->setActive(!owned);
    const WeaponUpgrade& now = w->CurrentUpgrade();
    const WeaponUpgrade& next = w->NextUpgrade();
    struct Row {
        Ref<InventoryUpgradeUI>& row;
        float value, nextValue;
    };
    const Row rows[] = {{Power, now.Power, next.Power},
                        {Zoom, now.Zoom, next.Zoom},
                        {Stability, now.Accuracy, next.Accuracy},
                        {Clip, now.ClipSize, next.ClipSize},
                        {Infrared, now.InfraredTime, next.InfraredTime}};
    // The gain is the difference to the next step: 40 now and 45 next pass 5, which the row shows
    // as +5.
    for (const Row& r : rows)
        if (InventoryUpgradeUI* row = r.row.get())
            row->Show(r.value, r.nextValue - r.value, owned, isUpgrade);
    if (owned)
        if (Controller* p = Controller::Instance) p->setSelectedWeapon(w->ID);
}

// The reward covers just the gap: a price of 500 with 320 cash offers 180. missing is captured, so
// the payout stays at the amount the dialog named.
void InventoryUI::notEnoughCash(int price) {
    UIScreenHandler* handler = UIScreenHandler::Instance;
    DialogBox* box = handler ? handler->NotEnoughCash.get() : nullptr;
    Controller* p = Controller::Instance;
    if (!box || !p) return;
    const int missing = std::max(0, price - p->Cash());
    box->Show(
        "NOT ENOUGH CASH !",
        "You are low on cash. But Don't Worry watch video for Free " + green(std::to_string(missing)) +
            " Cash",
        "Watch Video AD",
        [missing](bool watch) {
            if (!watch || !Controller::Instance) return;
            Controller::Instance->RewardedVideo(
                [missing](bool earned) {
                    if (!earned) return;
                    if (UIScreenHandler::Instance)
                        UIScreenHandler::Instance->AddCash(missing);
                    else if (Controller::Instance)
                        Controller::Instance->setCash(SaturatingAdd(Controller::Instance->Cash(), missing));
                },
                kNotEnoughCashPlacement);
        },
        false);
}

void InventoryUI::OnBuyButton() {
    menuClick(0);
    const Weapon* w = weapon();
    Controller* p = Controller::Instance;
    if (!w || !p) return;
    if (p->Cash() < w->Price) {
        notEnoughCash(w->Price);
        return;
    }
    // Ownership is set before UpdateDetail, which reads it to swap the buy button for upgrade and
    // next and to select the weapon.
    w->setIsPurchased(true);
    if (UIScreenHandler::Instance)
        UIScreenHandler::Instance->AddCash(-w->Price);
    else
        p->setCash(SaturatingAdd(p->Cash(), -int64_t{w->Price}));
    UpdateDetail(false);
    // A short zoom in and out: the second call falls within the 0.3 s hold, so SwipeOut retries it
    // every 0.1 s until the hold ends.
    OnSwipe(true);
    OnSwipe(false);
    menuClick(4);
    p->ShowDialog("Congratulation !",
                  "You have successfully Purchase Weapon and your Weapon is Selected Lets Play the Mission",
                  "CLAIM");
}

void InventoryUI::OnUpgradeButton() {
    const Weapon* w = weapon();
    Controller* p = Controller::Instance;
    if (!w || !p || !w->HasUpgrade()) return;
    // Read and charged before setUpgradeLevel, after which NextUpgrade stands for the following
    // step.
    const int price = w->NextUpgrade().Price;
    if (p->Cash() < price) {
        notEnoughCash(price);
        return;
    }
    // Widened to int64_t before the minus, so that negating the price cannot overflow.
    p->setCash(SaturatingAdd(p->Cash(), -int64_t{price}));
    if (InventoryModel* m = ivModel.get()) m->OnUpgrade(w->UpgradeLevel() + 1);
    // Drags stay off until UpgradeCircleEnd, 1.2 s later, so no drag can move the model out of the
    // upgrade pose.
    if (InventoryDrag* d = drag.get()) d->setEnabled(false);
    w->setUpgradeLevel(w->UpgradeLevel() + 1);
    UpdateDetail(true);
    menuClick(4);
    if (UIScreenHandler::Instance) UIScreenHandler::Instance->UpdateEeconomy(1);
    invoke("UpgradeCircleEnd", kUpgradeCircleSeconds, [this] { UpgradeCircleEnd(); });
}

void InventoryUI::UpgradeCircleEnd() {
    if (InventoryDrag* d = drag.get()) d->setEnabled(true);
    OnSwipe(false);
    // LevelEffect starts 0.5 s after the drag is back and is hidden 1 s later, about 2.7 s after
    // the upgrade press.
    invoke("LevelEffect", 0.5f, [this] {
        if (GameObject* e = LevelEffect.get()) playBurst(*e);
        invoke("LevelEffectEnd", 1.0f, [this] { setShown(LevelEffect, false); });
    });
}

void InventoryUI::OnNextButton() {
    menuClick(1);
    if (UIScreenHandler::Instance) UIScreenHandler::Instance->OnLoadingButton();
}

// Zooming in takes effect at once; zooming out waits until swipeTime. With a zoom at 10.0 s, a
// release at 10.1 s is tried again each 0.1 s until 10.3 s is reached. Each change made restarts
// the hold.
void InventoryUI::OnSwipe(bool value) {
    const double now = engine().time().time();
    if (value || now >= swipeTime) {
        if (auto* anim = getComponent<Animator>()) anim->setBool("Zoom", value);
        if (InventoryModel* m = ivModel.get()) {
            m->_dragged = value;
            m->SetTransform(value ? m->zoomPose() : InventoryModel::PoseIdle);
        }
        swipeTime = now + kSwipeHoldSeconds;
        return;
    }
    // One retry at a time: a new release replaces the pending one.
    cancelInvoke("SwipeOut");
    invoke("SwipeOut", 0.1f, [this] { SwipeOut(); });
}

void InventoryUI::SwipeOut() {
    menuClick(0);
    OnSwipe(false);
}

void InventoryUI::OnSwipe(float value) {
    if (InventoryModel* m = ivModel.get()) m->OnDrag(value);
    // A drag sends many moves; the sound starts again only once it has finished.
    if (AudioSource* s = swipe.get())
        if (!s->isPlaying() && s->isActiveAndEnabled()) s->play();
}

}  // namespace mr
