/*
 * Builds shared materials and unpacks packed hex colours into floats.
 */
#include "platform/render/Material.h"

namespace mr {

std::shared_ptr<Material> makeMaterial(glm::vec4 color, std::string name) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->name = std::move(name);
    return m;
}

glm::vec4 colorFromHex(uint32_t rgb, float alpha) {
    // Each byte is scaled to 0..1: 0xFF8000 gives 1, about 0.502, and 0.
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

}  // namespace mr
