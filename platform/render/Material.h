#pragma once
// How a surface looks: a colour, an optional texture, lit or unlit. Materials are shared: changing
// one recolours every renderer that uses it (the race recolours its mountains this way).

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/resources/Image.h"

namespace mr {

struct Material {
    std::string name;
    glm::vec4 color{1.0f};                 // straight alpha; below 1 the surface is blended
    std::shared_ptr<const Image> texture;  // multiplied with the colour; nullptr for none
    uint64_t textureVersion = 0;           // bump after changing the texture's pixels in place
    bool unlit = false;                    // ignores the light (signs, glowing bits)
    bool fog = true;                       // false keeps it clear of the fog (far backdrops)

    bool transparent() const { return color.a < 0.999f; }
};

// A shared material of one colour.
std::shared_ptr<Material> makeMaterial(glm::vec4 color, std::string name = {});
// 0xRRGGBB to a colour.
glm::vec4 colorFromHex(uint32_t rgb, float alpha = 1.0f);

}  // namespace mr
