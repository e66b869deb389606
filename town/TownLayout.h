#pragma once
// The authored layout of the island town: where the islands lie, each construction pad's building,
// price and place, the reward pads, and the walking graph. Prices are the town's economy
// (docs/town-economy.md).

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "town/TownArt.h"

namespace mr::townlayout {

inline constexpr float kIslandRadius = 17.0f;
inline constexpr std::array<glm::vec3, 3> kIslandCentre{glm::vec3(0, 0, 0), glm::vec3(90, 0, 0),
                                                        glm::vec3(180, 0, 0)};
// The spawn point of each island, relative to its centre.
inline constexpr glm::vec3 kSpawn{0.0f, 0.0f, -7.0f};

struct PadDef {
    int index;  // the preference key's number, unique in the town
    int island;
    BuildingKind kind;
    float price;
    glm::vec2 at;  // relative to the island's centre (x, z)
    int customers;
    int buildingLimit;
};

// A toilet has one booth, so it serves one customer at a time. Island 0 fills with the gold of a dozen races;
// islands 1 and 2 ask for longer play.
inline const std::vector<PadDef> kPads{
    {0, 0, BuildingKind::Burger, 1000.0f, {-7.5f, 5.5f}, 3, 2},
    {1, 0, BuildingKind::Toilet, 1800.0f, {7.5f, 5.5f}, 3, 1},
    {2, 0, BuildingKind::Gym, 3000.0f, {-8.0f, -4.5f}, 4, 3},
    {3, 0, BuildingKind::IceCream, 4500.0f, {8.0f, -4.0f}, 3, 2},
    {4, 1, BuildingKind::Juice, 5000.0f, {-7.5f, 5.5f}, 3, 2},
    {5, 1, BuildingKind::Toilet, 6500.0f, {7.5f, 5.5f}, 3, 1},
    {6, 1, BuildingKind::Gym, 8000.0f, {-8.0f, -4.5f}, 4, 3},
    {7, 1, BuildingKind::Taco, 10000.0f, {8.0f, -4.0f}, 3, 2},
    {8, 2, BuildingKind::Cocoa, 12000.0f, {-7.5f, 5.5f}, 3, 2},
    {9, 2, BuildingKind::Toilet, 14000.0f, {7.5f, 5.5f}, 3, 1},
    {10, 2, BuildingKind::Gym, 17000.0f, {-8.0f, -4.5f}, 4, 3},
    {11, 2, BuildingKind::SkiShop, 20000.0f, {8.0f, -4.0f}, 3, 2},
};

enum class Reward { FreeCash = 0, RollingShoes = 1, SkateBoard = 2 };

struct RewardDef {
    Reward reward;
    glm::vec2 at;  // relative to the island's centre
};

inline const std::vector<RewardDef> kRewards{
    {Reward::FreeCash, {-4.5f, -12.5f}},
    {Reward::RollingShoes, {0.0f, -13.5f}},
    {Reward::SkateBoard, {4.5f, -12.5f}},
};

// The walking graph: a ring and a centre, each ring point linked to its neighbours and the centre.
inline constexpr int kRingPoints = 10;
inline constexpr float kRingRadius = 12.5f;

}  // namespace mr::townlayout
