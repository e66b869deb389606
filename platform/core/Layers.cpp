/*
 * Maps layer numbers to names and back through one table shared by the whole process, built on
 * first use with the built-in names filled in.
 */
#include "platform/core/Layers.h"

#include <array>

namespace mr::layers {
namespace {
std::array<std::string, kLayerCount>& names() {
    static std::array<std::string, kLayerCount> table = [] {
        std::array<std::string, kLayerCount> t{};
        t[0] = "Default";
        t[1] = "TransparentFX";
        t[2] = "Ignore Raycast";
        t[4] = "Water";
        t[5] = "UI";
        return t;
    }();
    return table;
}
}  // namespace

int nameToLayer(std::string_view name) {
    // Unnamed slots never match, and the lowest index wins when two layers share a name.
    for (int i = 0; i < kLayerCount; ++i)
        if (!names()[i].empty() && names()[i] == name) return i;
    return -1;
}

std::string layerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return names()[layer];
}

bool setName(int layer, std::string name) {
    if (layer < 8 || layer >= kLayerCount) return false;
    names()[layer] = std::move(name);
    return true;
}

LayerMask mask(std::initializer_list<std::string_view> list) {
    LayerMask m = 0;
    // An unknown name yields -1, which layerBit turns into no bits; "Water" and "UI" give 16 | 32
    // = 48.
    for (auto n : list) m |= layerBit(nameToLayer(n));
    return m;
}

}  // namespace mr::layers
