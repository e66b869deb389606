// The store's pack list: sixteen items, packs paid in watched ads with their counters and
// messages, the remove-ads counter shared with the menu's button, and energy bought with cash.

#include <gtest/gtest.h>

#include "menus/DialogBox.h"
#include "menus/StoreItem.h"
#include "menus/StoreUI.h"
#include "platform/ui/Button.h"
#include "profile/GameData.h"
#include "tests/menus/front/MenuFixture.h"

namespace mr::menutest {
namespace {

using Outcome = ScriptedRewardedAds::Outcome;

// Drives the store's items through their OnBuy and checks the counters, dialogs and balances that
// result. Ads are scripted: an outcome is queued in ads, the purchase asks for one, and a short
// run of frames lets the answer arrive before anything is read. Prices come from the profile's
// catalogue, so a test that needs its own price sets it before openStore(). Items are looked up by
// pack ID, which doubles as their position in store.items.
class StorePacks : public MenuTest {
protected:
    StoreUI& openStore() {
        UIScreenHandler& h = openMenu();
        h.OnStoreButton();
        run(0.8f);
        GameObject* screen = find("Store");
        EXPECT_NE(screen, nullptr);
        return *screen->getComponent<StoreUI>();
    }
    StoreItem& item(StoreUI& store, PackType type) { return *store.items[static_cast<size_t>(type)]; }
    // The outcome is queued ahead of OnBuy() because the ad request takes its answer from that
    // script. The 0.1 s run then lets the counter and dialog update.
    void buy(StoreItem& i, Outcome outcome = Outcome::Granted) {
        ads->push(outcome);
        i.OnBuy();
        run(0.1f);
    }
    // Reads the message without checking that the dialog is on screen, so a hidden dialog still
    // returns its last text. An empty string means there is no menu or no dialog.
    std::string dialog() {
        UIScreenHandler* h = UIScreenHandler::Instance;
        return h && h->GetDialogBox ? h->GetDialogBox->Msg->text : "";
    }
    // A pack's price in the catalogue the store reads.
    void price(PackType type, float value) {
        // Packs() gives read-only entries, hence the cast. An ID that matches no pack changes
        // nothing.
        for (const Pack& p : profile->Packs())
            if (p.ID == static_cast<int>(type)) const_cast<Pack&>(p).Price = value;
    }
};

TEST_F(StorePacks, SixteenItemsNamedAfterTheirPacks) {
    StoreUI& store = openStore();
    ASSERT_EQ(store.items.size(), 16u);
    for (const Pack& p : profile->Packs()) {
        StoreItem& i = *store.items[static_cast<size_t>(p.ID)];
        EXPECT_EQ(i.gameObject().name(), p.Name);
        EXPECT_EQ(i.index, p.ID);
    }
    // An ad-paid price reads watched/needed, so an untouched pack of two ads shows 0/2, while the
    // energy pack shows a plain cash amount.
    EXPECT_EQ(item(store, PackType::Cash_2).price->text, "0/2");
    EXPECT_EQ(item(store, PackType::Cash_2).reward->text, "1,500");
    EXPECT_EQ(item(store, PackType::Energy_1).price->text, "500");
}

TEST_F(StorePacks, AGoldPackPricedTwoGrantsOnTheSecondWatchedAd) {
    price(PackType::Gold_1, 2);
    StoreUI& store = openStore();
    StoreItem& gold = item(store, PackType::Gold_1);
    const int before = profile->Gold();
    buy(gold);
    EXPECT_EQ(gold.price->text, "1/2");
    EXPECT_EQ(dialog(), "You just need to watch 1 more Ads to get Gold Pack");
    buy(gold, Outcome::Closed);
    EXPECT_EQ(gold.price->text, "1/2") << "an ad closed early counts nothing";
    buy(gold);
    EXPECT_EQ(dialog(), "You have successfully purchased Gold Pack");
    // The counter starts over once the pack is granted: 0/2, 1/2, then 0/2 again, with 10 gold
    // added a single time.
    EXPECT_EQ(gold.price->text, "0/2");
    EXPECT_EQ(profile->Gold(), before + 10);
    EXPECT_EQ(ads->requests().back(), "Gold_1");
}

TEST_F(StorePacks, RemoveAdsCountsInTheStoreAndFromTheMenuButton) {
    price(PackType::RemoveAds, 3);
    StoreUI& store = openStore();
    buy(item(store, PackType::RemoveAds));
    // One ad from the store and two from the menu's call make the three that the price asks for,
    // so both routes must add to the same counter.
    ads->push(Outcome::Granted);
    profile->OnRemoveAds();
    ads->push(Outcome::Granted);
    profile->OnRemoveAds();
    run(0.1f);
    EXPECT_TRUE(profile->IsRemoveAds());
    EXPECT_EQ(dialog(), "You will not be disturbed with Ads now");

    StoreUI& again = openStore();
    EXPECT_FALSE(item(again, PackType::RemoveAds).gameObject().getComponent<ui::Button>()->interactable);
}

TEST_F(StorePacks, EnergyIsBoughtWithCashWhenThereIsEnough) {
    StoreUI& store = openStore();
    StoreItem& energy = item(store, PackType::Energy_1);
    const int startEnergy = profile->Energy();
    // 499 is one short of the price of 500, so nothing may move. At exactly 500 the purchase goes
    // through and leaves 0.
    profile->setCash(499);
    energy.OnBuy();
    EXPECT_EQ(profile->Cash(), 499);
    EXPECT_EQ(profile->Energy(), startEnergy);
    profile->setCash(500);
    energy.OnBuy();
    EXPECT_EQ(profile->Cash(), 0);
    EXPECT_EQ(profile->Energy(), startEnergy + 5);
}

TEST(StoreText, PricesInTheirShortestForm) {
    EXPECT_EQ(StoreItem::shortest(3.0f), "3");
    EXPECT_EQ(StoreItem::shortest(2.5f), "2.5");
}

}  // namespace
}  // namespace mr::menutest
