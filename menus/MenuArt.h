#pragma once
// The menu's pictures, drawn in code: coin, gold gem, energy bolt, padlock, star and trophy.

#include "platform/resources/Image.h"

namespace mr {

class Resources;

// Registers "Menu/Coin", "Menu/Gem", "Menu/Bolt", "Menu/Lock", "Menu/Star" and "Menu/Trophy".
void registerMenuArt(Resources& resources);

}  // namespace mr
