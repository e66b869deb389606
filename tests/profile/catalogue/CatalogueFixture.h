#pragma once
// A catalogue bound to an in-memory preference store and a profile whose level and mode the test
// sets by hand.

#include <gtest/gtest.h>

#include "platform/prefs/PrefsStore.h"
#include "platform/resources/Resources.h"
#include "profile/GameData.h"

namespace mr::testing_catalogue {

inline Card makeCard(std::string name, CardType type, std::vector<int> environments, std::vector<int> ranks,
                     int totalLevels = 3) {
    Card c;
    c.Name = std::move(name);
    c.ID = static_cast<int>(type);
    c.TotalLevels = totalLevels;
    c.Environments = std::move(environments);
    c.UnlockedRank = std::move(ranks);
    return c;
}

inline Environment makeEnvironment(std::string name, int rank) {
    Environment e;
    e.Name = std::move(name);
    e.UnlockedRank = rank;
    return e;
}

inline Weapon makeWeapon(std::string name, WeaponType type, int price, int steps) {
    Weapon w;
    w.Name = std::move(name);
    w.ID = static_cast<int>(type);
    w.Price = price;
    for (int i = 0; i < steps; ++i)
        w.Upgrades.push_back({.Power = 10.0f * static_cast<float>(i + 1), .Price = 100 * i, .ID = i});
    return w;
}

// Mode m, level l: named "m/l", on map l % maps.
inline Mode makeMode(std::string name, int levels, int maps) {
    Mode mode{std::move(name), {}};
    for (int l = 0; l < levels; ++l)
        mode.Levels.push_back({mode.Name + "/" + std::to_string(l), l % maps, l % kCardTypeCount});
    return mode;
}

class CatalogueFixture : public ::testing::Test {
protected:
    CatalogueFixture() {
        data.Cards = {makeCard("Deer", CardType::Deer, {0, 1}, {0, 4}),
                      makeCard("Boar", CardType::Boar, {2, 5}, {4, 9}),
                      makeCard("Wolf", CardType::Wolf, {1}, {3})};
        data.Environments = {makeEnvironment("Green Valley", 0), makeEnvironment("Snow Peak", 4),
                             makeEnvironment("Desert Dunes", 8)};
        data.Weapons = {makeWeapon("Hunter", WeaponType::Sniper_1, 0, 3),
                        makeWeapon("Ranger", WeaponType::Sniper_2, 1200, 3)};
        data.Modes = {makeMode("Classic", 30, 3), makeMode("Dino", 20, 6)};
        bindProfile();
    }

    void bindProfile() {
        data.bind({.prefs = &prefs,
                   .resources = &resources,
                   .level = [this] { return level; },
                   .selectedLevel = [this] { return slot; },
                   .selectedMode = [this] { return mode; }});
    }

    // Makes environment env (0-5) current by selecting the level of mode 1 that sits on that map.
    void selectEnvironment(int env) {
        mode = 1;
        slot = env;
        ASSERT_EQ(data.selectedEnvironment(), env);
    }

    PrefsStore prefs;  // never opened: lives in memory
    Resources resources;
    GameData data;
    int level = 0;  // the profile's Level
    int slot = 0;   // its SelectedLevel
    int mode = 0;   // its SelectedMode
};

}  // namespace mr::testing_catalogue
