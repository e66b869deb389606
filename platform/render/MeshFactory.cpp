/*
 * Generates primitive meshes and merges them into composites. A primitive lays out corner points
 * and hands them, with an outward direction, to FlatWriter, which drops empty triangles, fixes the
 * winding and appends three unshared vertices per triangle; sphere, cylinder, cone and capsule
 * only describe a profile and let revolve do this. MeshBuilder::add bakes a transformed, tinted
 * copy of a part, and build later joins the copies grouped by submesh. Both routes end in finish,
 * which names the mesh and refreshes its bounds.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace mr {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();

// Appends flat-shaded triangles; each is turned so that its normal faces away from the inside.
struct FlatWriter {
    // Borrowed, so the mesh must outlive the writer.
    Mesh& mesh;

    // Winding ends up counter-clockwise seen from the side outward points to, so callers may pass
    // corners in either order. Only the sign of the dot product with outward counts; it needs no
    // unit length.
    void tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
             glm::vec3 outward) {
        glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // The cross product and this sum both grow with the square of the size, so the cutoff is
        // relative: a right triangle with legs of 1 gives len 1 against scale 2, and shrinking it
        // a thousandfold keeps that ratio. A fixed cutoff would drop the faces of tiny meshes.
        const float scale = glm::dot(b - a, b - a) + glm::dot(c - a, c - a);
        if (len <= 1e-6f * scale || len == 0.0f)
            return;  // pole rows of revolved shapes collapse into triangles
        n /= len;
        // Swapping two corners reverses the winding; their texture coordinates must move with
        // them, and the normal flips to match.
        if (glm::dot(n, outward) < 0.0f) {
            std::swap(b, c);
            std::swap(ub, uc);
            n = -n;
        }
        // Taken before the pushes, so it is the index of a. Vertices are not reused between
        // triangles, because each corner carries its face's own normal.
        const auto base = static_cast<uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({a, n, glm::vec4(1.0f), ua});
        mesh.vertices.push_back({b, n, glm::vec4(1.0f), ub});
        mesh.vertices.push_back({c, n, glm::vec4(1.0f), uc});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2});
    }
    // Corners go around the edge and the split runs from a to c. If a and b coincide the first
    // triangle vanishes, if c and d coincide the second does, and the other half still fills the
    // face.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc,
              glm::vec2 ud, glm::vec3 outward) {
        tri(a, b, c, ua, ub, uc, outward);
        tri(a, c, d, ua, uc, ud, outward);
    }
};

std::shared_ptr<Mesh> finish(std::shared_ptr<Mesh> mesh, std::string name) {
    mesh->name = std::move(name);
    // Must come after the last vertex is written, or the bounds would stay at zero.
    mesh->markChanged();
    return mesh;
}

// A profile of (radius, height) points from top to bottom turned around the Y axis. The shapes
// made this way are convex, so the origin is inside and tells every face which way is out.
std::shared_ptr<Mesh> revolve(const std::vector<glm::vec2>& profile, int segments, std::string name) {
    // The profile needs at least two points, since faces span neighbouring rows.
    auto mesh = std::make_shared<Mesh>();
    FlatWriter w{*mesh};
    segments = std::max(segments, 3);
    auto at = [&](size_t row, int seg) {
        const float phi = kTwoPi * static_cast<float>(seg) / static_cast<float>(segments);
        return glm::vec3(profile[row].x * std::cos(phi), profile[row].y, profile[row].x * std::sin(phi));
    };
    // Texture v follows the row number, not the distance along the profile: the four points of a
    // cylinder get 1, 2/3, 1/3 and 0 whatever its height.
    const float rows = static_cast<float>(profile.size() - 1);
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            // At the last segment j + 1 equals segments, a full turn, so the surface closes on
            // itself while u reaches 1 there instead of jumping back to 0.
            const glm::vec3 a = at(i, j), b = at(i, j + 1), c = at(i + 1, j + 1), d = at(i + 1, j);
            const float u0 = static_cast<float>(j) / segments, u1 = static_cast<float>(j + 1) / segments;
            const float v0 = 1.0f - static_cast<float>(i) / rows,
                        v1 = 1.0f - static_cast<float>(i + 1) / rows;
            const glm::vec3 centroid = (a + b + c + d) * 0.25f;
            w.quad(a, b, c, d, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, centroid);
        }
    }
    return finish(std::move(mesh), std::move(name));
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::box(glm::vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    FlatWriter w{*mesh};
    const glm::vec3 h = size * 0.5f;
    // One face per axis direction; (u, v) span the face.
    for (int axis = 0; axis < 3; ++axis) {
        // The corner order below suits the positive side; on the negative side tri reverses it
        // because n points the other way.
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = sign;
            u[(axis + 1) % 3] = 1.0f;
            v[(axis + 2) % 3] = 1.0f;
            // Multiplying by h picks out one component: for size (2, 4, 6) and the +X face, c is
            // (1, 0, 0), du is (0, 2, 0) and dv is (0, 0, 3).
            const glm::vec3 c = n * h;
            const glm::vec3 du = u * h, dv = v * h;
            w.quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, {0, 0}, {1, 0}, {1, 1}, {0, 1}, n);
        }
    }
    return finish(std::move(mesh), "Box");
}

std::shared_ptr<Mesh> MeshFactory::sphere(float radius, int segments, int rings) {
    // With two rings the profile is pole, equator, pole, the least that still encloses a volume.
    rings = std::max(rings, 2);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float theta = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        // Exact zeros at the poles, so their rows collapse into triangles instead of slivers.
        const bool pole = i == 0 || i == rings;
        profile.push_back({pole ? 0.0f : radius * std::sin(theta), radius * std::cos(theta)});
    }
    return revolve(profile, segments, "Sphere");
}

std::shared_ptr<Mesh> MeshFactory::cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // The points at radius 0 make the two end caps: each cap is a row whose inner edge has shrunk
    // to the axis.
    return revolve({{0.0f, h}, {radius, h}, {radius, -h}, {0.0f, -h}}, segments, "Cylinder");
}

std::shared_ptr<Mesh> MeshFactory::cone(float radius, float height, int segments) {
    const float h = height * 0.5f;
    return revolve({{0.0f, h}, {radius, -h}, {0.0f, -h}}, segments, "Cone");
}

std::shared_ptr<Mesh> MeshFactory::capsule(float radius, float height, int segments, int rings) {
    rings = std::max(rings, 1);
    // Half the straight part. Height 2 and radius 0.5 give 0.5; a height below twice the radius
    // gives 0, so the result is a sphere taller than the height asked for.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<glm::vec2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::sin(a), half + radius * std::cos(a)});
    }
    // Counts back from the equator to the bottom pole. The equator radius thus appears twice, at
    // +half and -half, and the row between these two points is the straight wall.
    for (int i = rings; i >= 0; --i) {
        const float a = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({radius * std::sin(a), -half - radius * std::cos(a)});
    }
    return revolve(profile, segments, "Capsule");
}

std::shared_ptr<Mesh> MeshFactory::plane(float width, float depth, int cellsX, int cellsZ) {
    auto mesh = std::make_shared<Mesh>();
    FlatWriter w{*mesh};
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    for (int i = 0; i < cellsX; ++i) {
        for (int j = 0; j < cellsZ; ++j) {
            // Texture coordinates run over the whole plane, not per cell: with four cells across,
            // the second covers u from 0.25 to 0.5.
            const float u0 = static_cast<float>(i) / cellsX, u1 = static_cast<float>(i + 1) / cellsX;
            const float v0 = static_cast<float>(j) / cellsZ, v1 = static_cast<float>(j + 1) / cellsZ;
            // Maps 0..1 onto a rectangle centred on the origin, so u = 0 lies at -width / 2 and u
            // = 1 at +width / 2.
            auto p = [&](float u, float v) {
                return glm::vec3((u - 0.5f) * width, 0.0f, (v - 0.5f) * depth);
            };
            w.quad(p(u0, v0), p(u1, v0), p(u1, v1), p(u0, v1), {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1},
                   {0.0f, 1.0f, 0.0f});
        }
    }
    return finish(std::move(mesh), "Plane");
}

std::shared_ptr<Mesh> MeshFactory::quad(float width, float height) {
    auto mesh = std::make_shared<Mesh>();
    FlatWriter w{*mesh};
    const float x = width * 0.5f, y = height * 0.5f;
    // Listed counter-clockwise as seen from +Z; the -Z outward direction makes tri reverse them.
    w.quad({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0}, {1, 0}, {1, 1}, {0, 1},
           {0.0f, 0.0f, -1.0f});
    return finish(std::move(mesh), "Quad");
}

std::shared_ptr<Mesh> MeshFactory::torus(float majorRadius, float minorRadius, int segments, int sides,
                                         float arcDegrees) {
    auto mesh = std::make_shared<Mesh>();
    FlatWriter w{*mesh};
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    // The clamp keeps the arc from vanishing or overlapping itself. An argument of 400 gives a 360
    // degree arc and also counts as closed below, so it gets no end caps.
    const float arc = glm::radians(std::clamp(arcDegrees, 1.0f, 360.0f));
    const bool closed = arcDegrees >= 360.0f;
    // A unit direction from the axis, not yet scaled by majorRadius.
    auto ringCenter = [&](int i) {
        const float phi = arc * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::cos(phi), 0.0f, std::sin(phi));
    };
    auto at = [&](int i, int j) {
        const glm::vec3 dir = ringCenter(i);
        const float theta = kTwoPi * static_cast<float>(j) / static_cast<float>(sides);
        return dir * (majorRadius + minorRadius * std::cos(theta)) +
               glm::vec3(0, minorRadius * std::sin(theta), 0);
    };
    for (int i = 0; i < segments; ++i) {
        for (int j = 0; j < sides; ++j) {
            const glm::vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            const glm::vec3 centroid = (a + b + c + d) * 0.25f;
            glm::vec3 flat(centroid.x, 0.0f, centroid.z);
            // The point of the tube's centre line nearest the face. Outward is measured from here
            // because a torus is not convex: with radii 0.5 and 0.15, a face on the hole side near
            // x = 0.35 must look towards -X, while the direction from the origin would give +X.
            // The length check avoids normalising a zero vector on the axis.
            const glm::vec3 onCircle = glm::length(flat) > 1e-6f ? glm::normalize(flat) * majorRadius : flat;
            const float u0 = static_cast<float>(i) / segments, u1 = static_cast<float>(i + 1) / segments;
            const float v0 = static_cast<float>(j) / sides, v1 = static_cast<float>(j + 1) / sides;
            w.quad(a, b, c, d, {u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, centroid - onCircle);
        }
    }
    if (!closed) {
        // Close both ends of the arc with a fan around the tube's centre.
        for (int end : {0, segments}) {
            const glm::vec3 dir = ringCenter(end);
            const glm::vec3 center = dir * majorRadius;
            // Points the way the arc advances. At the start dir is +X and the tangent +Z, so the
            // starting cap faces -Z, away from the tube; the far cap faces along the tangent.
            const glm::vec3 tangent(-dir.z, 0.0f, dir.x);
            const glm::vec3 out = end == 0 ? -tangent : tangent;
            for (int j = 0; j < sides; ++j)
                w.tri(center, at(end, j), at(end, j + 1), {0.5f, 0.5f}, {0, 0}, {1, 0}, out);
        }
    }
    return finish(std::move(mesh), "Torus");
}

glm::mat4 eulerDegreesToMatrix(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    // The rightmost factor acts first. For (90, 0, 90) the X axis turns to Y about Z, then to Z
    // about X; another order would give a different pose.
    const glm::quat q = glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::mat4_cast(q);
}

MeshBuilder& MeshBuilder::add(const Mesh& part, const MeshPart& placement) {
    // Read from right to left: scale in the part's own axes, then rotate, then move. Scaling after
    // the rotation would skew turned parts.
    const glm::mat4 m = glm::translate(glm::mat4(1.0f), placement.position) *
                        eulerDegreesToMatrix(placement.rotation) *
                        glm::scale(glm::mat4(1.0f), placement.scale);
    return add(part, m, placement.color, placement.submesh);
}

// Copies the geometry at once, so the part may be changed or released afterwards.
MeshBuilder& MeshBuilder::add(const Mesh& part, const glm::mat4& transform, glm::vec4 color,
                              uint32_t submesh) {
    Part p;
    p.submesh = submesh;
    // Normals need the inverse transpose to stay perpendicular under uneven scale. Under scale (2,
    // 1, 1) a slope normal along (1, 1, 0) becomes (0.5, 1, 0), leaning away from the stretched
    // axis.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    p.vertices.reserve(part.vertices.size());
    // Taken by value, so the source mesh, which other composites may share, stays as it is.
    for (MeshVertex v : part.vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        // A result too short to normalise keeps the part's original normal.
        v.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : v.normal;
        v.color *= color;
        p.vertices.push_back(v);
    }
    p.indices = part.indices;
    // A mirroring transform turns the triangles inside out; turn them back.
    if (glm::determinant(glm::mat3(transform)) < 0.0f)
        for (size_t i = 0; i + 2 < p.indices.size(); i += 3) std::swap(p.indices[i + 1], p.indices[i + 2]);
    parts_.push_back(std::move(p));
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::build(std::string name) const {
    auto mesh = std::make_shared<Mesh>();
    uint32_t submeshCount = 1;
    // The highest number used decides the count. Parts in 0 and 2 give three submeshes with an
    // empty range for 1, so the material order still matches.
    for (const Part& p : parts_) submeshCount = std::max(submeshCount, p.submesh + 1);
    // One pass over the parts per submesh, because a submesh is one unbroken index range; parts
    // added in mixed order are gathered here.
    for (uint32_t s = 0; s < submeshCount; ++s) {
        SubMesh range{static_cast<uint32_t>(mesh->indices.size()), 0};
        for (const Part& p : parts_) {
            if (p.submesh != s) continue;
            // A part's indices count from its own first vertex. After a 36-vertex box, index 0 of
            // the next part becomes 36.
            const auto base = static_cast<uint32_t>(mesh->vertices.size());
            mesh->vertices.insert(mesh->vertices.end(), p.vertices.begin(), p.vertices.end());
            for (uint32_t i : p.indices) mesh->indices.push_back(base + i);
        }
        range.indexCount = static_cast<uint32_t>(mesh->indices.size()) - range.firstIndex;
        // With one submesh the list stays empty, which Mesh reads as a single range over every
        // index.
        if (submeshCount > 1) mesh->submeshes.push_back(range);
    }
    return finish(std::move(mesh), std::move(name));
}

}  // namespace mr
