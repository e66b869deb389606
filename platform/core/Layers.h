#pragma once
// The 32 object layers and masks over them.

#include <cstdint>
#include <string>
#include <string_view>

namespace mr {

using LayerMask = uint32_t;
inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kWaterLayer = 4;
inline constexpr int kUILayer = 5;

constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
}

namespace layers {
// -1 when no layer has that name. Built-in names follow the usual engine layout.
int nameToLayer(std::string_view name);
std::string layerToName(int layer);
// Gives a free layer (8..31) a name; returns false when the index is out of range.
bool setName(int layer, std::string name);
// A mask of the named layers; unknown names are skipped.
LayerMask mask(std::initializer_list<std::string_view> names);
}  // namespace layers

}  // namespace mr
