#pragma once
// The catalogue's icons, drawn in code: an animal head on a coloured badge for each card, a weapon
// silhouette for each weapon type.

#include "platform/resources/Image.h"
#include "profile/GameData.h"

namespace mr {

class Resources;

constexpr int kIconSize = 128;

Image drawCardIcon(CardType type, int size = kIconSize);
Image drawWeaponIcon(WeaponType type, int size = kIconSize);

// Registers "CardIcons/<Name>" for every card of the catalogue and "Weapons/<ID>" for every weapon
// type and every catalogue weapon; each is drawn on its first load.
void registerCatalogueIcons(Resources& resources, const GameData& data);

}  // namespace mr
