#pragma once
// Generated low-poly meshes with per-face normals, and a builder that merges primitives into one
// mesh with vertex colours (racers, trees, arches are built this way).
//
// Sizes follow the usual engine's primitives: a unit box and sphere, a cylinder and capsule 2 tall,
// a 10 x 10 plane facing +Y, a 1 x 1 quad facing -Z. All are centred on the origin except the plane.

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace mr {

class MeshFactory {
public:
    static std::shared_ptr<Mesh> box(glm::vec3 size = glm::vec3(1.0f));
    // segments around the axis (at least 3), rings from pole to pole (at least 2).
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 12, int rings = 8);
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
    // Base at -height/2, apex at +height/2 on the Y axis.
    static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
    // height is the whole length, caps included; rings per hemisphere.
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 12,
                                         int rings = 3);
    static std::shared_ptr<Mesh> plane(float width = 10.0f, float depth = 10.0f, int cellsX = 1,
                                       int cellsZ = 1);
    static std::shared_ptr<Mesh> quad(float width = 1.0f, float height = 1.0f);
    // A ring around the Y axis in the XZ plane; arcDegrees < 360 gives an open arc starting on +X
    // (an arch is a 180 degree arc stood up), its ends closed.
    static std::shared_ptr<Mesh> torus(float majorRadius = 0.5f, float minorRadius = 0.15f, int segments = 16,
                                       int sides = 8, float arcDegrees = 360.0f);
};

// Where one part of a composite sits, in the composite's space.
struct MeshPart {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees, applied Z, X, Y like transforms
    glm::vec3 scale{1.0f};
    glm::vec4 color{1.0f};  // multiplies the part's vertex colours
    uint32_t submesh = 0;   // which material of the renderer draws the part
};

class MeshBuilder {
public:
    MeshBuilder& add(const Mesh& part, const MeshPart& placement = {});
    MeshBuilder& add(const Mesh& part, const glm::mat4& transform, glm::vec4 color, uint32_t submesh = 0);
    std::shared_ptr<Mesh> build(std::string name = "Composite") const;
    bool empty() const { return parts_.empty(); }

private:
    struct Part {
        std::vector<MeshVertex> vertices;
        std::vector<uint32_t> indices;
        uint32_t submesh = 0;
    };
    std::vector<Part> parts_;
};

// Rotation for Euler degrees in the transforms' order (Z, then X, then Y).
glm::mat4 eulerDegreesToMatrix(glm::vec3 degrees);

}  // namespace mr
