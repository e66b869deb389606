// The weapon set's side components: the chooser panel's looks and ad unlock, the weapon-type
// pickup, the object pool, and the icon message panel.

#include <gtest/gtest.h>

#include "menus/InventoryCollect.h"
#include "menus/InventoryDailogBox.h"
#include "menus/PoolingManager.h"
#include "menus/WeaponsPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuild.h"
#include "tests/menus/front/MenuFixture.h"

namespace mr::menutest {
namespace {

// Builds the weapon set's side components by hand from plain objects and checks each through its
// public calls. Components that set themselves up on activation are added to an inactive object,
// given their references, and then switched on. The chooser tests read the profile for ownership,
// progression and selection, and look() turns the panel's four state objects into one name to
// compare. The pickup, pool and icon panel tests share nothing with the chooser beyond the
// fixture's engine and profile.
class WeaponSet : public MenuTest {
protected:
    // A panel with one entry per catalogue weapon and the four looks.
    WeaponsPanel& buildPanel() {
        GameObject& root = engine->createObject("WeaponsPanel");
        // Kept inactive until the test switches it on, so the panel first shows itself with its
        // looks and weapon entries already filled in.
        root.setActive(false);
        auto& panel = root.addComponent<WeaponsPanel>();
        for (const char* look : {"Buy", "Equip", "Equipped", "Locked"}) {
            GameObject& o = root.createChild(look);
            looks[look] = o.ref();
        }
        panel.weaponBuyButton = looks["Buy"];
        panel.weaponEquipButton = looks["Equip"];
        panel.weaponEquippedButton = looks["Equipped"];
        panel.weaponLockedButton = looks["Locked"];
        auto& power = ui::createText(root, "power", {});
        panel.powerTxt = refOf(&power);
        for (const Weapon& w : profile->data.Weapons) {
            WeaponsPanelWeapon entry;
            entry.index = w.ID;
            entry.equipped = root.createChild("Equipped" + std::to_string(w.ID)).ref();
            entry.Selected = root.createChild("Selected" + std::to_string(w.ID)).ref();
            // Ten times the ID gives every weapon a different text, so the "20" read later can be
            // traced to weapon 2.
            entry.powerTxt = std::to_string(w.ID * 10);
            panel.weapons.push_back(entry);
        }
        return panel;
    }
    // Returns the first active look in name order, which identifies the state as long as the panel
    // keeps a single one on. With none active the answer is "none".
    std::string look() {
        for (auto& [name, o] : looks)
            if (o->activeSelf()) return name;
        return "none";
    }
    std::map<std::string, Ref<GameObject>> looks;
};

TEST_F(WeaponSet, TheChooserShowsTheRightLookAndUnlocksForAnAd) {
    WeaponsPanel& panel = buildPanel();
    panel.gameObject().setActive(true);
    EXPECT_EQ(look(), "Equipped");
    EXPECT_EQ(panel.currentIndex, 2);
    EXPECT_EQ(panel.powerTxt->text, "20");

    // With progression 2 the limit is 2 + 1 = 3: weapon 5 lies above it and is locked, while
    // weapon 3 is exactly on it and can be unlocked.
    profile->setProgression(2);
    panel.OnClickWeapon(5);
    EXPECT_EQ(look(), "Locked") << "Progression + 1 < index";
    // A press on a locked weapon must leave the selection on weapon 2.
    panel.OnButtonClick();
    EXPECT_EQ(profile->SelectedWeapon(), 2);

    panel.OnClickWeapon(3);
    EXPECT_EQ(look(), "Buy");
    // The ad's outcome has to be queued before the press. A single press then both unlocks weapon
    // 3 and equips it, which is why the look jumps from Buy to Equipped.
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    panel.OnButtonClick();
    EXPECT_EQ(ads->requests().back(), "OnWeaponUnlock");
    EXPECT_TRUE(profile->GetWeapon(WeaponType::Sniper_2).IsPurchased());
    EXPECT_EQ(profile->SelectedWeapon(), 3);
    EXPECT_EQ(look(), "Equipped");

    // Weapon 2 is owned but no longer selected, so it shows Equip, and the press selects it with
    // no ad outcome queued.
    panel.OnClickWeapon(2);
    EXPECT_EQ(look(), "Equip");
    panel.OnButtonClick();
    EXPECT_EQ(profile->SelectedWeapon(), 2);
}

TEST_F(WeaponSet, APickupEmptiesItsListAndHides) {
    GameObject& o = engine->createObject("Pickup");
    auto& collect = o.addComponent<InventoryCollect>();
    collect.Show({WeaponType::Sniper_1, WeaponType::Sniper_2});
    // OnAction runs twice on purpose: the list must hold the two types given to Show(), not four
    // after a second build.
    collect.OnAction(true);
    collect.OnAction(false);
    ASSERT_EQ(collect.typesItem.size(), 2u) << "built once";
    // Collecting removes one type at a time, and the pickup stays visible until the last of them
    // is gone.
    collect.ItemCollected(profile->GetWeapon(WeaponType::Sniper_1));
    EXPECT_TRUE(o.activeSelf());
    collect.ItemCollected(profile->GetWeapon(WeaponType::Sniper_2));
    EXPECT_FALSE(o.activeSelf());
}

TEST_F(WeaponSet, ThePoolHandsOutFreeCopiesAndGrows) {
    GameObject& o = engine->createObject("Pool");
    // The copies are made when the object becomes active, so the pool's entry must be in place
    // before that.
    o.setActive(false);
    auto& pool = o.addComponent<PoolingManager>();
    pool.pool.push_back(
        {.name = "enemies",
         .type = PoolingManager::PoolType::Enemy,
         .prefab = [](GameObject& parent) -> GameObject& { return parent.createChild("copy"); },
         .number = 2,
         .list = {}});
    o.setActive(true);
    ASSERT_EQ(pool.pool[0].list.size(), 2u);
    EXPECT_EQ(pool.pool[0].list[0]->name(), "Enemy");
    GameObject& place = engine->createObject("Place");
    place.transform().setPosition({1, 2, 3});
    GameObject* a = pool.Get(PoolingManager::PoolType::Enemy, place.transform());
    GameObject* b = pool.Get(PoolingManager::PoolType::Enemy, place.transform());
    // Two copies were made in advance and the first two calls take them. The third finds none
    // free, so the list grows from 2 to 3, and the new copy is placed at the given transform too.
    GameObject* c = pool.Get(PoolingManager::PoolType::Enemy, place.transform());
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.pool[0].list.size(), 3u);
    EXPECT_EQ(c->transform().position(), glm::vec3(1, 2, 3));
    // No entry has this type, so the result is null and no copy is made.
    EXPECT_EQ(pool.Get(PoolingManager::PoolType::Helicopter, place.transform()), nullptr);
    EXPECT_EQ(PoolingManager::Instance(*engine), &pool);
}

TEST_F(WeaponSet, TheIconPanelShowsTheIconOnlyWhenGiven) {
    auto& canvas = ui::createCanvas(*engine);
    GameObject& p = ui::createElement(canvas.gameObject(), "Panel");
    p.setActive(false);
    auto& box = p.addComponent<InventoryDailogBox>();
    auto& icon = ui::createImage(p, "icon", {});
    auto& title = ui::createText(p, "title", {});
    box.icon = refOf(&icon);
    box.title = refOf(&title);
    // A null icon hides the image but the panel and its title still appear. The second call shows
    // that the same box brings the image back when a sprite is given.
    box.Show("New gun", "msg", nullptr);
    EXPECT_TRUE(p.activeSelf());
    EXPECT_EQ(title.text, "New gun");
    EXPECT_FALSE(icon.gameObject().activeSelf());
    box.Show("New gun", "msg", profile->GetWeapon(WeaponType::Sniper_1).Icon());
    EXPECT_TRUE(icon.gameObject().activeSelf());
    EXPECT_NE(icon.sprite, nullptr);
}

}  // namespace
}  // namespace mr::menutest
