#pragma once
// The pictures every game screen shares, drawn in code: the coin, the gem, the energy bolt, the
// padlock, the star, the trophy and the celebration rays. Menus, the road between scenes and the
// race HUD all show these, so a coin looks the same wherever it appears.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/resources/Image.h"

namespace mr {

class Engine;
class Resources;

constexpr int kArtSize = 128;

Image drawCoin(int size = kArtSize);
Image drawGem(int size = kArtSize);
// A green banknote, the cash icon (gold is the coin).
Image drawCash(int size = kArtSize);
Image drawBolt(int size = kArtSize);
Image drawLock(int size = kArtSize);
Image drawStar(int size, uint32_t fillRgba, uint32_t edgeRgba);
Image drawTrophy(int size = kArtSize);
// Soft light rays from the centre, for celebration flares.
Image drawRays(int size, uint32_t rgba, int rays);

// Where registerGameArt puts each picture.
namespace art {
// One picture per currency, wherever it is shown: gold is the coin, cash the banknote.
inline constexpr const char* kCoin = "Art/Coin";
inline constexpr const char* kGold = kCoin;
inline constexpr const char* kCash = "Art/Cash";
inline constexpr const char* kGem = "Art/Gem";
inline constexpr const char* kBolt = "Art/Bolt";
inline constexpr const char* kLock = "Art/Lock";
inline constexpr const char* kStar = "Art/Star";            // gold
inline constexpr const char* kStarBasic = "Art/StarBasic";  // grey, not earned
inline constexpr const char* kTrophy = "Art/Trophy";
inline constexpr const char* kRays = "Art/Rays";
}  // namespace art

// Registers every picture above (each drawn when first shown); registering twice is harmless.
void registerGameArt(Resources& resources);
// The picture at path, registering the game's pictures first when no screen has yet.
std::shared_ptr<const Image> gameArt(Engine& engine, const std::string& path);

}  // namespace mr
