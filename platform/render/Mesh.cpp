/*
 * Answers which index range a submesh covers, and keeps a mesh's bounds and version in step with
 * its edited vertices.
 */
#include "platform/render/Mesh.h"

namespace mr {

SubMesh Mesh::submesh(size_t i) const {
    if (submeshes.empty()) return SubMesh{0, static_cast<uint32_t>(indices.size())};
    // An index past the end yields an empty range.
    return i < submeshes.size() ? submeshes[i] : SubMesh{};
}

void Mesh::markChanged() {
    ++version_;
    if (vertices.empty()) {
        boundsMin_ = boundsMax_ = glm::vec3(0.0f);
        return;
    }
    // Start from a real vertex; starting from zero would pull the origin into the box.
    boundsMin_ = boundsMax_ = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        boundsMin_ = glm::min(boundsMin_, v.position);
        boundsMax_ = glm::max(boundsMax_, v.position);
    }
}

}  // namespace mr
