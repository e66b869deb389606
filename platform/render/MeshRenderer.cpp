/*
 * Holds the mesh and materials of one drawable and enters it in the engine's RenderWorld while
 * enabled. Enabling adds the renderer and disabling removes it, so the two must stay paired.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/RenderWorld.h"

namespace mr {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
    : mesh_(std::move(mesh)) {
    if (material) materials_.push_back(std::move(material));
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    // Static, so the returned reference stays valid when there is no material.
    static const std::shared_ptr<Material> kNone;
    return materials_.empty() ? kNone : materials_.front();
}

void MeshRenderer::setMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_.front() = std::move(material);
}

Material* MeshRenderer::materialFor(size_t submesh) const {
    if (materials_.empty()) return nullptr;
    // With two materials, submeshes 1, 2 and 3 all use materials_[1].
    return materials_[submesh < materials_.size() ? submesh : materials_.size() - 1].get();
}

void MeshRenderer::onEnable() {
    RenderWorld::of(engine()).add(*this);
}

void MeshRenderer::onDisable() {
    // The world is only looked up here, not required: without one there is nothing to leave.
    if (auto* w = RenderWorld::find(engine())) w->remove(*this);
}

}  // namespace mr
