#pragma once
// The menu's low-poly 3D models, built from primitives: a featured animal per card type for the
// character preview, and a weapon per weapon type for the weapon store's viewer.

#include "platform/core/GameObject.h"
#include "profile/GameData.h"

namespace mr {

// An animal standing on the origin, facing the camera (-Z), about 1.6 units tall.
GameObject& buildAnimalModel(GameObject& parent, CardType type);
// A weapon lying along +X, centred on the origin, about 2.4 units long.
GameObject& buildWeaponModel(GameObject& parent, WeaponType type);

}  // namespace mr
