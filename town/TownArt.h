#pragma once
// The town's low-poly look, built from primitives with vertex colours: islands, the walkers,
// buildings of each kind, pads, cash pieces and the bubble icons (drawn in code).

#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace mr {

enum class IslandKind { Green = 0, Desert = 1, Snow = 2 };
enum class BuildingKind { Burger, IceCream, Juice, Taco, Cocoa, SkiShop, Gym, Toilet };

namespace townart {

// The one white material every vertex-coloured mesh shares.
std::shared_ptr<Material> painted();
// A mesh renderer with the painted material on a new child.
GameObject& meshChild(GameObject& parent, const std::string& name, std::shared_ptr<const Mesh> mesh);

void buildWater(GameObject& parent);
// The island's ground, shore and decorations around its centre (radius about 17).
void buildIsland(GameObject& root, IslandKind kind, float radius);

struct CharacterLook {
    uint32_t shirt = 0x3D7BE0, trousers = 0x2B3A55, skin = 0xF2C9A0, hair = 0x4A2F1B;
    bool cap = false;
};
// A walker about 1.8 tall facing +Z: "Body" with "LegL", "LegR", "ArmL", "ArmR" that WalkCycle swings.
GameObject& buildCharacter(GameObject& parent, const CharacterLook& look);

// The finished building of a pad, facing -Z (its door towards the camera), centred on the origin.
GameObject& buildBuildingModel(GameObject& parent, BuildingKind kind);
// A toilet's door, hinged on its left edge; DoorSwing turns it.
GameObject& buildToiletDoor(GameObject& parent);
// A bench at a gym stay point.
void buildGymStation(GameObject& parent, int variant);
// The pad under an unfinished building: a slab with a dashed border.
void buildPad(GameObject& parent, float size);
// A round floor pad of a reward, in its colour, with a floating sign.
void buildRewardPad(GameObject& parent, uint32_t color, int sign);

std::shared_ptr<const Mesh> cashPieceMesh();
std::shared_ptr<Material> cashMaterial();
std::shared_ptr<const Mesh> quadMesh();
// Bubble art: the white bubble and one icon per building kind, and the happy face.
std::shared_ptr<Material> bubbleMaterial();
std::shared_ptr<Material> needIcon(BuildingKind kind);
std::shared_ptr<Material> happyIcon();

// Display name of a building kind ("BURGERS").
const char* kindName(BuildingKind kind);

}  // namespace townart

}  // namespace mr
