#pragma once
// The authored layout of the delivery district: a market plaza with the printer, a pier to the
// east and a hill terrace to the north, each a patch of three chain buildings. Prices and bonuses
// are the district's economy (docs/town-economy.md).

#include <array>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "town/TownArt.h"

namespace mr::deliverylayout {

struct ChainDef {
    const char* name;  // the scene object's name: it picks the building's save keys, so unique
    const char* title;
    BuildingKind kind;
    int price;  // gold
    int bonus;  // Cash granted when paid
    int patch;
    glm::vec2 at;       // the site's centre (x, z)
    glm::vec2 standAt;  // where the character is put for it
    bool glideToNext;   // after completion the character glides to the next site
};

inline const std::vector<ChainDef> kChain{
    {"MarketBurgers", "BURGERS", BuildingKind::Burger, 500, 50, 0, {-6.5f, 5.0f}, {0.0f, -3.5f}, true},
    {"MarketJuice", "JUICE BAR", BuildingKind::Juice, 800, 80, 0, {6.5f, 5.0f}, {0.0f, -3.5f}, false},
    {"MarketTacos", "TACOS", BuildingKind::Taco, 1200, 120, 0, {0.0f, 9.5f}, {0.0f, -3.5f}, false},
    {"PierIceCream", "ICE CREAM", BuildingKind::IceCream, 1500, 150, 1, {17.0f, 1.0f}, {12.0f, -3.0f}, true},
    {"PierCocoa", "HOT COCOA", BuildingKind::Cocoa, 2000, 200, 1, {23.0f, 7.0f}, {12.0f, -3.0f}, false},
    {"PierGym", "GYM", BuildingKind::Gym, 2500, 250, 1, {17.0f, 13.0f}, {12.0f, -3.0f}, false},
    {"HillSkiShop", "SKI SHOP", BuildingKind::SkiShop, 3000, 300, 2, {-6.5f, 21.0f}, {0.0f, 15.5f}, true},
    {"HillToilet", "TOILET", BuildingKind::Toilet, 4000, 400, 2, {6.5f, 21.0f}, {0.0f, 15.5f}, false},
    {"HillBurgers", "BURGERS", BuildingKind::Burger, 5000, 0, 2, {0.0f, 27.0f}, {0.0f, 15.5f}, false},
};
inline constexpr int kPatches = 3;

inline constexpr int kBillValue = 100;       // gold in one paper
inline constexpr float kPrintEvery = 0.12f;  // seconds between two printed papers
inline constexpr float kDeliverEvery = 0.12f;
inline constexpr float kCountdown = 60.0f;  // seconds before the race button shows

// The follow camera behind and above the character.
inline constexpr glm::vec3 kCameraOffset{0.0f, 27.0f, -16.0f};
// It looks a little ahead of the character, so what lies ahead clears the HUD at the top.
inline constexpr glm::vec3 kCameraLooksAt{0.0f, 0.0f, 3.5f};

// The walkable ground, with a wall around it.
inline constexpr glm::vec2 kGroundMin{-12.0f, -14.0f};
inline constexpr glm::vec2 kGroundMax{28.0f, 32.0f};

}  // namespace mr::deliverylayout
