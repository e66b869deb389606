/*
 * Tests the rules by which catalogue records combine fixed data with the player's saved state.
 * Records are fetched from the fixture's GameData, and their getters and setters work through the
 * preference store and the level, slot and mode callbacks bound there. Since the callbacks read
 * the fixture's fields at each call, a test changes the situation by assigning level, slot or
 * mode, without binding again. Exact preference keys are checked because existing saves depend on
 * them.
 */
#include <gtest/gtest.h>

#include "tests/profile/catalogue/CatalogueFixture.h"

namespace mr {
namespace {

using testing_catalogue::CatalogueFixture;

using GameDataTest = CatalogueFixture;

TEST_F(GameDataTest, CardUnlockRankFollowsTheCurrentEnvironment) {
    const Card& boar = data.GetCard(CardType::Boar);  // Environments [2, 5], UnlockedRank [4, 9]
    struct Case {
        int environment, level;
        bool unlocked;
    };
    // Each pair sits on both sides of a threshold. Environment 5 is second in the boar's list, so
    // its rank is 9: level 8 is locked and 9 unlocked. Environments 3 and 0 are not in the list,
    // so the fallback rank of 20 applies.
    const Case cases[] = {{5, 8, false},  {5, 9, true},  {2, 3, false},  {2, 4, true},
                          {3, 19, false}, {3, 20, true}, {0, 19, false}, {0, 25, true}};
    for (const Case& c : cases) {
        selectEnvironment(c.environment);
        level = c.level;
        EXPECT_EQ(boar.IsUnlocked(), c.unlocked) << "environment " << c.environment << " level " << c.level;
    }
    selectEnvironment(3);
    // Without an argument the current environment decides; with one, the current selection plays
    // no part.
    EXPECT_EQ(boar.getUnlockedRank(), 20);
    EXPECT_EQ(boar.getUnlockedRank(5), 9);
}

TEST_F(GameDataTest, UnlockedRankListShorterThanEnvironmentsWraps) {
    Card c = testing_catalogue::makeCard("Fox", CardType::Fox, {0, 1, 2}, {7});
    // Environment 2 is at position 2, and 2 modulo a list length of 1 is 0, which gives 7.
    EXPECT_EQ(c.getUnlockedRank(2), 7);
    c.UnlockedRank = {1, 6};
    EXPECT_EQ(c.getUnlockedRank(2), 1);  // position 2 modulo 2
    c.UnlockedRank.clear();
    EXPECT_EQ(c.getUnlockedRank(1), 20);  // nothing to index: counted as not featured
}

TEST_F(GameDataTest, UnlockingACardKeepsToItsEnvironment) {
    const Card& wolf = data.GetCard(CardType::Wolf);
    // Level 0 is below the wolf's rank of 3 in environment 1, so only the stored flag can unlock
    // it.
    level = 0;
    selectEnvironment(1);
    EXPECT_FALSE(wolf.IsUnlocked());
    wolf.setIsUnlocked(true);
    // The key combines the card's ID, 9, with the environment that was current when the setter
    // ran.
    EXPECT_EQ(prefs.getInt("Card_9_Mission_1_Unlocked"), 1);
    EXPECT_TRUE(wolf.IsUnlocked());
    selectEnvironment(2);
    EXPECT_FALSE(wolf.IsUnlocked());
    // Asking whether the card is unlocked must not create a key.
    EXPECT_FALSE(prefs.hasKey("Card_9_Mission_2_Unlocked"));
}

TEST_F(GameDataTest, CardLevelAndCompletionReadTheEnvironmentsKey) {
    const Card& deer = data.GetCard(CardType::Deer);  // TotalLevels 3
    // Only environment 1 gets a stored level. Environment 0 has no key and reads as 0, while 3
    // reaches the deer's TotalLevels and completes the card there.
    prefs.setInt("Card_0_Mission_1_Level", 3);
    selectEnvironment(0);
    EXPECT_EQ(deer.Level(), 0);
    EXPECT_FALSE(deer.IsCompleted());
    selectEnvironment(1);
    EXPECT_EQ(deer.Level(), 3);
    EXPECT_TRUE(deer.IsCompleted());
    EXPECT_TRUE(deer.HasEnvironment(1));
    EXPECT_FALSE(deer.HasEnvironment(2));
}

TEST_F(GameDataTest, EnvironmentUnlockIsStoredUnderItsName) {
    data.Environments[1].setIsUnlocked(true);
    // The key holds the name as written, space included, so renaming an environment would cut it
    // off from unlocks already saved.
    EXPECT_EQ(prefs.getInt("Environment_Snow Peak_Unlocked"), 1);
}

TEST_F(GameDataTest, WeaponUpgradeLevelIsClampedToItsSteps) {
    const Weapon& ranger = data.GetWeapon(WeaponType::Sniper_2);  // three steps
    EXPECT_EQ(ranger.upgradeLevelKey(), "Weapon_Sniper_2UpgradeLevel");
    struct Case {
        int set, stored;
        bool hasUpgrade;
        int next;
    };
    // Three steps make 0 to 2 the valid range, so 5 is stored as 2 and -3 as 0. At the last step
    // NextUpgrade wraps to step 0, so callers need HasUpgrade to tell whether there is a real next
    // step.
    const Case cases[] = {{5, 2, false, 0}, {1, 1, true, 2}, {-3, 0, true, 1}, {2, 2, false, 0}};
    for (const Case& c : cases) {
        ranger.setUpgradeLevel(c.set);
        EXPECT_EQ(prefs.getInt("Weapon_Sniper_2UpgradeLevel"), c.stored) << "set " << c.set;
        EXPECT_EQ(ranger.UpgradeLevel(), c.stored);
        EXPECT_EQ(ranger.CurrentUpgrade().ID, c.stored);
        EXPECT_EQ(ranger.NextUpgrade().ID, c.next);
        EXPECT_EQ(ranger.HasUpgrade(), c.hasUpgrade);
    }
    // A stored step beyond the catalogue (an older save) must not index past the list.
    prefs.setInt("Weapon_Sniper_2UpgradeLevel", 9);
    // Writing the preference directly bypasses the setter's clamp, so the getter has to clamp as
    // well: 9 becomes step 2.
    EXPECT_EQ(ranger.CurrentUpgrade().ID, 2);
}

TEST_F(GameDataTest, WeaponGradeNames) {
    const Weapon& w = data.Weapons[0] = testing_catalogue::makeWeapon("Titan", WeaponType::Sniper_6, 9000, 6);
    // The new weapon was built outside the catalogue, so adopt() runs before its upgrade level is
    // stored or read through data. The reference w stays valid because the assignment replaced an
    // element without resizing the vector.
    data.adopt();
    // Step 0 shares its name with step 5, so the name alone does not identify the step. Spelling
    // is compared exactly, 'Siver' included.
    const char* names[] = {"Platinum", "Classic", "Siver", "Gold", "Diamond", "Platinum"};
    for (int step = 0; step < 6; ++step) {
        w.setUpgradeLevel(step);
        EXPECT_EQ(w.UpgradeStatus(), names[step]) << "step " << step;
    }
}

TEST_F(GameDataTest, WeaponOwnership) {
    const Weapon& hunter = data.GetWeapon(WeaponType::Sniper_1);  // price 0
    const Weapon& ranger = data.GetWeapon(WeaponType::Sniper_2);
    EXPECT_TRUE(hunter.IsPurchased());
    EXPECT_FALSE(ranger.IsPurchased());
    ranger.setIsPurchased(true);
    // The ownership key is the plain weapon name, with no suffix; the upgrade level key adds
    // UpgradeLevel to the same stem.
    EXPECT_EQ(prefs.getInt("Weapon_Sniper_2"), 1);
    EXPECT_TRUE(ranger.IsPurchased());
    ranger.setIsPurchased(false);
    EXPECT_FALSE(ranger.IsPurchased());
    EXPECT_EQ(WeaponTypeName(WeaponType::Sniper_1), "Sniper_1");
    // A value with no name of its own yields its number as text.
    EXPECT_EQ(WeaponTypeName(static_cast<WeaponType>(12)), "12");
}

TEST_F(GameDataTest, LevelAndModeIndicesWrapAround) {
    struct Case {
        int mode, level;
        std::string name;
    };
    // Mode and level wrap separately: mode 3 of two is Dino, and level 40 of its 20 is 0. Level -1
    // must give 29, which the C++ remainder alone would not, since -1 % 30 is -1.
    const Case cases[] = {{0, 29, "Classic/29"}, {0, 31, "Classic/1"}, {0, 30, "Classic/0"},
                          {1, 25, "Dino/5"},     {2, 3, "Classic/3"},  {3, 40, "Dino/0"},
                          {0, -1, "Classic/29"}};
    for (const Case& c : cases) EXPECT_EQ(data.getCurrentLevel(c.mode, c.level).Name, c.name);

    mode = 0;
    slot = 29;
    EXPECT_EQ(data.getCurrentLevel().Name, "Classic/29");
    EXPECT_EQ(data.getCurrentMode().Name, "Classic");
    EXPECT_EQ(data.selectedEnvironment(), 29 % 3);
    // Environment indices wrap too: 4 modulo 3 is 1, Snow Peak.
    EXPECT_EQ(data.GetEnvironment(4).Name, "Snow Peak");
}

TEST_F(GameDataTest, UnknownTypesFallBackToTheFirstEntry) {
    EXPECT_EQ(data.GetCard(CardType::Wolf).Name, "Wolf");
    // No error marks the fallback, so a caller that must know whether the type exists has to
    // compare the returned record's ID.
    EXPECT_EQ(data.GetCard(CardType::Lion).Name, "Deer");
    EXPECT_EQ(data.GetWeapon(WeaponType::Sniper_2).Name, "Ranger");
    EXPECT_EQ(data.GetWeapon(WeaponType::Pistol).Name, "Hunter");
}

TEST_F(GameDataTest, EnvironmentCardsInCatalogueOrder) {
    // The result holds card IDs, not positions in the list: the wolf is the third card but appears
    // as 9.
    EXPECT_EQ(data.GetEnvironmentCards(1), (std::vector<int>{0, 9}));
    EXPECT_EQ(data.GetEnvironmentCards(5), (std::vector<int>{3}));
    EXPECT_TRUE(data.GetEnvironmentCards(4).empty());
}

TEST_F(GameDataTest, CopiesReadThroughTheirOwnCatalogue) {
    PrefsStore otherPrefs;
    GameData copy = data;
    // The level and selection callbacks are left empty, so this test keeps to weapon ownership,
    // which needs only the preference store.
    copy.bind(
        {.prefs = &otherPrefs, .resources = nullptr, .level = {}, .selectedLevel = {}, .selectedMode = {}});
    copy.GetWeapon(WeaponType::Sniper_2).setIsPurchased(true);
    EXPECT_TRUE(copy.GetWeapon(WeaponType::Sniper_2).IsPurchased());
    // The ranger costs 1200, so it is owned only through a stored purchase. That purchase went to
    // otherPrefs, and the original still reads its own store.
    EXPECT_FALSE(data.GetWeapon(WeaponType::Sniper_2).IsPurchased());
    GameData moved = std::move(copy);
    // After the move the records must work through the new object and still reach otherPrefs,
    // where the purchase was saved.
    EXPECT_TRUE(moved.GetWeapon(WeaponType::Sniper_2).IsPurchased());
}

}  // namespace
}  // namespace mr
