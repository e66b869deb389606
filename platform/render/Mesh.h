#pragma once
// Triangles in object space with flat normals, vertex colours and texture coordinates. Meshes are
// shared between renderers; the renderer uploads one copy per mesh and re-uploads after markChanged().

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace mr {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};  // multiplied with the material colour
    glm::vec2 uv{0.0f};     // (0, 0) is the bottom-left of a texture
};

// A range of indices drawn with one material; material i of a renderer draws submesh i.
struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;   // triangles, three per face
    std::vector<SubMesh> submeshes;  // empty: one submesh of every index

    size_t triangleCount() const { return indices.size() / 3; }
    size_t submeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
    SubMesh submesh(size_t i) const;

    // Recomputes the bounds and bumps the version; call after editing vertices or indices.
    void markChanged();
    uint64_t version() const { return version_; }
    const glm::vec3& boundsMin() const { return boundsMin_; }
    const glm::vec3& boundsMax() const { return boundsMax_; }
    glm::vec3 boundsCenter() const { return (boundsMin_ + boundsMax_) * 0.5f; }
    glm::vec3 boundsSize() const { return boundsMax_ - boundsMin_; }

private:
    uint64_t version_ = 0;
    glm::vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
};

}  // namespace mr
