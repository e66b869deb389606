#pragma once
// Pictures the flow screens draw in code: stars, coins, rays and the splash badge.

#include <memory>

#include "platform/resources/Image.h"

namespace mr {

class Resources;

Image drawStar(int size, uint32_t fillRgba, uint32_t edgeRgba);
Image drawCoin(int size);
// Soft light rays from the centre, for celebration flares.
Image drawRays(int size, uint32_t rgba, int rays);

// Registers "Flow/StarGold", "Flow/StarBasic", "Flow/Coin" and "Flow/Rays" (drawn on first load).
void registerFlowArt(Resources& resources);

}  // namespace mr
