#pragma once
// Draws a shared mesh with one material per submesh. Disable the component to hide the mesh
// without deactivating the object.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace mr {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    // The first material; nullptr when there is none.
    Material* material() const { return materials_.empty() ? nullptr : materials_.front().get(); }
    const std::shared_ptr<Material>& sharedMaterial() const;
    // Replaces the first material (adds it when there is none).
    void setMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& materials() const { return materials_; }
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    // The material that draws submesh i: the last one when there are fewer materials than submeshes.
    Material* materialFor(size_t submesh) const;

    bool castBlobShadow = false;
    float blobShadowRadius = 0.0f;  // world units; 0 takes it from the mesh bounds

    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderWorld;
    std::shared_ptr<const Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    int renderSlot_ = -1;
};

}  // namespace mr
