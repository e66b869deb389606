// The weapon store: slots, buying, upgrading, not-enough-cash, the low-energy offer and the zoom
// release delay.

#include <gtest/gtest.h>

#include "menus/DialogBox.h"
#include "menus/InventoryModel.h"
#include "menus/InventoryUI.h"
#include "menus/InventoryUpgradeUI.h"
#include "platform/ui/Button.h"
#include "tests/menus/front/MenuFixture.h"

namespace mr::menutest {
namespace {

using Type = UIScreenHandler::ScreenType;

// Opens the weapon store from the main menu and works its buttons directly, comparing the panel's
// labels and controls with the profile behind them. Cash or energy is set first, then a handler
// such as OnBuyButton() runs, and the result is read from the profile, the store panel and the
// dialogs of the screen handler. Frames are run where a screen change or a timed pose has to
// finish. The weapon references point into the profile, so they show a purchase or upgrade without
// being fetched again.
class WeaponStore : public MenuTest {
protected:
    InventoryUI& open() {
        UIScreenHandler& h = openMenu();
        h.OnWeaponButton();
        run(0.5f);
        EXPECT_NE(InventoryUI::Instance, nullptr);
        return *InventoryUI::Instance;
    }
};

TEST_F(WeaponStore, TheSelectedWeaponIsHighlightedAndShown) {
    InventoryUI& inv = open();
    ASSERT_FALSE(inv.WeaponList.empty());
    // List position and weapon ID are different numbers: the highlighted entry is at position 0,
    // while currentWeapon holds ID 2. The highlight is the entry's first child.
    EXPECT_TRUE(inv.WeaponList[0]->child(0)->activeSelf());
    EXPECT_FALSE(inv.WeaponList[1]->child(0)->activeSelf());
    EXPECT_EQ(inv.currentWeapon, 2);
    EXPECT_EQ(inv.Type->text, "Primary");
    EXPECT_EQ(inv.UpgradeLevel->text, "1");
    ASSERT_TRUE(inv.ivModel->currentModel);
    EXPECT_EQ(inv.ivModel->currentModel->name(), "Sniper_1");
    EXPECT_TRUE(inv.Next->gameObject().activeSelf()) << "the starting weapon is owned";
}

TEST_F(WeaponStore, BuyingTakesThePriceAndSelectsTheWeapon) {
    InventoryUI& inv = open();
    const Weapon& w = profile->GetWeapon(WeaponType::Sniper_2);
    ASSERT_FALSE(w.IsPurchased());
    // One unit below the price is the largest amount that must still be refused, with the cash
    // left untouched.
    profile->setCash(w.Price - 1);
    inv.Show(w.ID);
    inv.OnBuyButton();
    UIScreenHandler& h = *UIScreenHandler::Instance;
    EXPECT_TRUE(h.NotEnoughCash->gameObject().activeSelf());
    EXPECT_EQ(h.NotEnoughCash->Title->text, "NOT ENOUGH CASH !");
    EXPECT_EQ(profile->Cash(), w.Price - 1);
    EXPECT_FALSE(w.IsPurchased());

    // The 300 on top of the price shows that exactly the price is taken. The weapon is still the
    // one on show, so Buy can be pressed again without another Show().
    profile->setCash(w.Price + 300);
    inv.OnBuyButton();
    EXPECT_EQ(profile->Cash(), 300);
    EXPECT_TRUE(w.IsPurchased());
    EXPECT_EQ(profile->SelectedWeapon(), w.ID);
    EXPECT_TRUE(inv.Upgrade->gameObject().activeSelf());
    EXPECT_TRUE(inv.Next->gameObject().activeSelf());
    EXPECT_FALSE(inv.Buy->gameObject().activeSelf());
    EXPECT_EQ(h.GetDialogBox->Title->text, "Congratulation !");
}

TEST_F(WeaponStore, UpgradesCostTheNextStepUntilTheLast) {
    InventoryUI& inv = open();
    const Weapon& w = profile->GetWeapon(static_cast<WeaponType>(inv.currentWeapon));
    const int steps = static_cast<int>(w.Upgrades.size());
    ASSERT_GT(steps, 1);
    profile->setCash(0);
    inv.OnUpgradeButton();
    EXPECT_EQ(w.UpgradeLevel(), 0);
    EXPECT_TRUE(UIScreenHandler::Instance->NotEnoughCash->gameObject().activeSelf());

    profile->setCash(100000);
    // Level 0 comes with the weapon, so a list of n upgrades allows n - 1 purchases. With 4
    // entries the loop buys levels 1, 2 and 3.
    for (int i = 1; i < steps; ++i) {
        // The price must be read before the press, because NextUpgrade() moves on to the following
        // step once the level rises.
        const int price = w.NextUpgrade().Price;
        const int before = profile->Cash();
        inv.OnUpgradeButton();
        EXPECT_EQ(profile->Cash(), before - price);
        EXPECT_EQ(w.UpgradeLevel(), i);
        run(2.0f);
    }
    EXPECT_FALSE(inv.Upgrade->interactable) << "no upgrade past the last step";
    const int cash = profile->Cash();
    inv.OnUpgradeButton();
    EXPECT_EQ(profile->Cash(), cash);
    EXPECT_TRUE(inv.ivModel->IsUpgrade);
    // The label counts from one and UpgradeLevel() from zero, so the last level, steps - 1, is
    // shown as steps.
    EXPECT_EQ(inv.UpgradeLevel->text, std::to_string(steps));
}

TEST_F(WeaponStore, WithNoEnergyTheStoreOffersAnAdOrTheShop) {
    // Energy has to be empty before the store opens, since opening it is what brings up the offer.
    profile->setEnergy(0);
    InventoryUI& inv = open();
    (void)inv;
    UIScreenHandler& h = *UIScreenHandler::Instance;
    DialogBox& box = *h.GetDialogBox;
    ASSERT_TRUE(box.gameObject().activeSelf());
    EXPECT_EQ(box.Title->text, "Low Energy!");
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    box.OnButtonCall(true);
    EXPECT_EQ(profile->Energy(), 5);
    EXPECT_EQ(ads->requests().back(), "LowEnergy");

    // The box is shown again with its own result callback, so declining reaches the same handler
    // that accepting did. That answer leads to the shop, and back returns to the weapon store.
    box.Show("Low Energy!", "", "Watch Video", box.result, false);
    box.OnButtonCall(false);
    EXPECT_EQ(h.currentScreen, Type::Store);
    h.OnBackButton();
    EXPECT_EQ(h.currentScreen, Type::WeaponStore);
}

TEST_F(WeaponStore, AZoomReleasedTooSoonIsRetriedATenthLater) {
    InventoryUI& inv = open();
    InventoryModel& model = *inv.ivModel;
    inv.OnSwipe(true);
    EXPECT_EQ(model.current, InventoryModel::PoseZoom);
    // Traced from the swipe: the release at 0.1 s is too early, the pose still holds at 0.25 s,
    // and by 0.4 s a retry has succeeded without another OnSwipe(false).
    run(0.1f);
    inv.OnSwipe(false);
    EXPECT_EQ(model.current, InventoryModel::PoseZoom) << "held within 0.3 s";
    run(0.15f);
    EXPECT_EQ(model.current, InventoryModel::PoseZoom) << "retried until 0.3 s have passed";
    run(0.15f);
    EXPECT_EQ(model.current, InventoryModel::PoseIdle);
}

TEST_F(WeaponStore, StatRowsShowTheGainOnlyForOwnedWeapons) {
    InventoryUI& inv = open();
    InventoryUpgradeUI& row = *inv.Power;
    row.Show(12.0f, 3.5f, true, false);
    EXPECT_EQ(row.Value->text, "12");
    EXPECT_EQ(row.UpgradeValue->text, "+3.5");
    EXPECT_TRUE(row.UpgradeValue->gameObject().activeSelf());
    row.Show(12.0f, 0.0f, false, false);
    EXPECT_EQ(row.UpgradeValue->text, "");
    EXPECT_FALSE(row.UpgradeValue->gameObject().activeSelf());
}

TEST_F(WeaponStore, LeavingHidesTheModelAndComingBackShowsIt) {
    InventoryUI& inv = open();
    UIScreenHandler& h = *UIScreenHandler::Instance;
    h.SetScreen(Type::Main);
    run(0.5f);
    // The model's own flag is checked here, as it must be switched off itself. On return
    // activeInHierarchy() also requires its parents to be on.
    EXPECT_FALSE(inv.ivModel->currentModel->activeSelf());
    h.OnWeaponButton();
    run(0.5f);
    EXPECT_TRUE(inv.ivModel->currentModel->activeInHierarchy());
}

}  // namespace
}  // namespace mr::menutest
