// Generated meshes: sizes, flat outward normals, counts; composites keep colours, normals and parts.

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/MeshFactory.h"

namespace mr {
namespace {

// Every triangle's vertices carry the face normal (flat shading), unit length, pointing away
// from inside (taken as the origin for these convex shapes).
void expectFlatOutward(const Mesh& m, const char* what) {
    // The loop reads indices in threes, so a leftover index would make it run past the end. A
    // failed ASSERT leaves only this helper; the calling test goes on to its next shape.
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                         &c = m.vertices[m.indices[t + 2]];
        // The order a, b, c sets which way this points, so swapping two indices flips it. A
        // triangle with no area gives NaN, which fails the comparisons below.
        const glm::vec3 face = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        for (const MeshVertex* v : {&a, &b, &c}) {
            ASSERT_NEAR(glm::length(v->normal), 1.0f, 1e-4f) << what;
            ASSERT_GT(glm::dot(v->normal, face), 0.999f) << what << ": normal is not the face's";
        }
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        ASSERT_GT(glm::dot(face, centroid), 0.0f) << what << ": triangle " << t / 3 << " faces inwards";
    }
}

struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    size_t triangles;
    glm::vec3 size;
    // False for shapes the centroid test cannot judge: a flat sheet through the origin gives a dot
    // product of zero, and the inner side of a torus faces the origin.
    bool convex;
};

TEST(RenderMeshFactory, PrimitivesHaveTheirSizeCountsAndFlatOutwardNormals) {
    // The counts follow from the segments. Capsule: 24 pole triangles plus five bands of 12 quads,
    // one for the wall and two in each cap, 24 + 120 = 144. Cylinder: 12 wall quads and 12
    // triangles on each end, 24 + 24 = 48.
    const ShapeCase cases[] = {
        {"box",
         [] {
             return MeshFactory::box({2, 1, 3});
         },
         12,
         {2, 1, 3},
         true},
        // 12 segments x 8 rings: the two pole rings are triangles.
        {"sphere", [] { return MeshFactory::sphere(0.5f, 12, 8); }, 12 * 2 + 12 * 6 * 2, {1, 1, 1}, true},
        {"cylinder", [] { return MeshFactory::cylinder(0.5f, 2.0f, 12); }, 12 * 4, {1, 2, 1}, true},
        {"cone", [] { return MeshFactory::cone(1.0f, 2.0f, 8); }, 16, {2, 2, 2}, true},
        {"capsule",
         [] { return MeshFactory::capsule(0.5f, 2.0f, 12, 3); },
         12 * 2 * (1 + 2 * 2) + 12 * 2,
         {1, 2, 1},
         true},
        {"plane", [] { return MeshFactory::plane(10, 4, 2, 3); }, 12, {10, 0, 4}, false},
        {"quad", [] { return MeshFactory::quad(2, 1); }, 2, {2, 1, 0}, false},
        {"torus",
         [] { return MeshFactory::torus(1.0f, 0.25f, 16, 8); },
         16 * 8 * 2,
         {2.5f, 0.5f, 2.5f},
         false},
    };
    for (const ShapeCase& c : cases) {
        auto mesh = c.make();
        EXPECT_EQ(mesh->triangleCount(), c.triangles) << c.name;
        // No vertex is shared between triangles, as each corner carries its own face's normal: the
        // box has 12 * 3 = 36 vertices, not 8.
        EXPECT_EQ(mesh->vertices.size(), c.triangles * 3) << c.name;
        // The check below allows 4 percent of the expected size, plus a tiny fixed amount so that
        // a flat axis, such as the plane's height of 0, still has some tolerance.
        const glm::vec3 size = mesh->boundsSize();
        // Round shapes touch their full width only where a segment lies on an axis.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(size[i], c.size[i], c.size[i] * 0.04f + 1e-5f) << c.name << " axis " << i;
        if (c.convex) expectFlatOutward(*mesh, c.name);
    }
    // The open shapes have known outsides too.
    auto plane = MeshFactory::plane();
    for (const MeshVertex& v : plane->vertices) ASSERT_GT(v.normal.y, 0.9999f);
    auto quad = MeshFactory::quad();
    for (const MeshVertex& v : quad->vertices) ASSERT_LT(v.normal.z, -0.9999f);
    auto torus = MeshFactory::torus(1.0f, 0.25f, 16, 6);
    for (const MeshVertex& v : torus->vertices) {
        // Normalizing gives the nearest point on the core circle only because the ring radius is
        // 1; another radius would need the result scaled by it.
        const glm::vec3 ring = glm::normalize(glm::vec3(v.position.x, 0, v.position.z));
        ASSERT_GT(glm::dot(v.normal, v.position - ring), 0.0f) << "torus faces away from its core";
    }
}

TEST(RenderMeshFactory, ArcTorusIsClosedAtBothEnds) {
    auto arch = MeshFactory::torus(2.0f, 0.3f, 8, 6, 180.0f);
    // 8 segments of 6 quads give 96 triangles, and 6 more on each cut end bring the total to 108.
    EXPECT_EQ(arch->triangleCount(), 8u * 6 * 2 + 2 * 6);
    EXPECT_NEAR(arch->boundsMin().z, 0.0f, 1e-4f) << "a half ring lies on the +Z side";
    // Eight segments of 22.5 degrees put a ring edge at exactly 90, so the outermost point reaches
    // 2 + 0.3.
    EXPECT_NEAR(arch->boundsMax().z, 2.3f, 1e-3f);
}

TEST(RenderMeshFactory, CompositeMergesPartsWithTransformsColoursAndSubmeshes) {
    auto box = MeshFactory::box();
    auto wheel = MeshFactory::cylinder(0.5f, 0.2f, 8);
    const glm::vec4 red(1, 0, 0, 1), black(0.1f, 0.1f, 0.1f, 1);
    MeshBuilder builder;
    builder.add(*box, {.position = {0, 0.5f, 0}, .scale = {2, 1, 4}, .color = red});
    builder.add(*wheel, {.position = {1.1f, 0, 1.5f}, .rotation = {0, 0, 90}, .color = black, .submesh = 1});
    // A mirrored copy must still face outwards.
    builder.add(*wheel, {.position = {-1.1f, 0, 1.5f},
                         .rotation = {0, 0, 90},
                         .scale = {-1, 1, 1},
                         .color = black,
                         .submesh = 1});
    auto car = builder.build("Car");
    EXPECT_EQ(car->name, "Car");
    EXPECT_EQ(car->vertices.size(), box->vertices.size() + 2 * wheel->vertices.size());
    ASSERT_EQ(car->submeshes.size(), 2u);
    EXPECT_EQ(car->submeshes[0].indexCount, box->indices.size());
    EXPECT_EQ(car->submeshes[1].firstIndex, box->indices.size());
    EXPECT_EQ(car->submeshes[1].indexCount, 2 * wheel->indices.size());
    // Rolled by 90 degrees, the wheel has its 0.2 height along X and reaches 1.1 + 0.1 = 1.2, past
    // the box's 1.0.
    EXPECT_NEAR(car->boundsMax().x, 1.2f, 1e-4f);
    EXPECT_NEAR(car->boundsMin().x, -1.2f, 1e-4f);
    EXPECT_NEAR(car->boundsMax().z, 2.0f, 1e-4f);
    EXPECT_NEAR(car->boundsMin().y, -0.5f, 1e-3f);

    // Relies on vertices being laid out in the order the parts were added, box first.
    for (size_t i = 0; i < box->vertices.size(); ++i) ASSERT_EQ(car->vertices[i].color, red);
    for (size_t i = box->vertices.size(); i < car->vertices.size(); ++i)
        ASSERT_EQ(car->vertices[i].color, black);
    // Normals stay unit length and outward for each part, scaled, rotated or mirrored.
    for (size_t s = 0; s < car->submeshes.size(); ++s) {
        const SubMesh& part = car->submeshes[s];
        for (size_t t = part.firstIndex; t < part.firstIndex + part.indexCount; t += 3) {
            const MeshVertex& a = car->vertices[car->indices[t]];
            const MeshVertex& b = car->vertices[car->indices[t + 1]];
            const MeshVertex& c = car->vertices[car->indices[t + 2]];
            // A scale of -1 on one axis reverses the winding, so unless the triangles are turned
            // back this would point into the mirrored wheel.
            const glm::vec3 face =
                glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
            ASSERT_NEAR(glm::length(a.normal), 1.0f, 1e-4f);
            ASSERT_GT(glm::dot(a.normal, face), 0.999f)
                << "winding and normal disagree at triangle " << t / 3;
            // Submesh 1 holds both wheels, so the sign of x tells them apart; they span 1.0 to 1.2
            // on either side and never cross zero.
            const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            const glm::vec3 partCentre =
                s == 0 ? glm::vec3(0, 0.5f, 0) : glm::vec3(centroid.x > 0 ? 1.1f : -1.1f, 0, 1.5f);
            ASSERT_GT(glm::dot(face, centroid - partCentre), 0.0f)
                << "triangle " << t / 3 << " faces inwards";
        }
    }
    // With nothing added, the mesh still reports one submesh.
    EXPECT_EQ(MeshBuilder().build()->submeshCount(), 1u);
}

}  // namespace
}  // namespace mr
