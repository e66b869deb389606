/*
 * Checks raycast, sphereCast and overlapSphere against one small fixed scene whose distances can
 * be worked out by hand. The fixture builds a trigger, a solid wall behind it and a body with its
 * collider on a child, all far enough apart to be hit separately. A table covers the casts with
 * their layer masks, trigger flag and starting positions. The remaining tests look at what a hit
 * reports, at refused input and at when moved, scaled or deactivated colliders show up in the
 * results.
 */
#include <cmath>

#include "PhysicsTestWorld.h"

namespace mr::test {
namespace {

constexpr int kZoneLayer = 8;
constexpr float kInf = INFINITY;

// Along +Z from the origin: a trigger "Zone" (faces at z 4.5 and 5.5) on layer 8, then a solid
// "Wall" (faces at 9.5 and 10.5) on the default layer; a dynamic "Crate" body off to the side.
class QueryTest : public PhysicsTestWorld {
protected:
    void SetUp() override {
        PhysicsTestWorld::SetUp();
        box("Zone", {0, 0, 5}, {2, 2, 1}, true, kZoneLayer).setTag("Cash");
        box("Wall", {0, 0, 10}, {2, 2, 1}).setTag("Obstacle");
        // The crate's collider sits on a child object: it still belongs to the crate's body.
        GameObject& crate = engine.createObject("Crate");
        // At x 10 the crate is out of the way of the casts along Z. Without gravity it also stays
        // there when a test runs steps.
        crate.transform().setPosition({10, 0, 0});
        crate.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
        GameObject& part = crate.createChild("Part");
        part.setTag("Ball");
        // The centre offset puts the box between y 0 and 1, so a ray going down from y 5 meets its
        // top after 4.
        part.addComponent<BoxCollider>(BoxColliderDef{.size = {1, 1, 1}, .center = {0, 0.5f, 0}});
    }
};

struct QueryCase {
    const char* name;
    bool sphere;
    glm::vec3 origin;
    glm::vec3 direction;
    float maxDistance;
    LayerMask mask;
    bool hitTriggers;
    const char* expect;  // object name, nullptr for a miss
    // For a sphere this is how far its centre travels, so it ends one radius before the face: 4.5
    // - 0.5 = 4.0 for the zone.
    float distance;
    glm::vec3 normal;
};

TEST_F(QueryTest, RayAndSphereCastTable) {
    const LayerMask noZone = ~layerBit(kZoneLayer);
    const LayerMask onlyZone = layerBit(kZoneLayer);
    const glm::vec3 fwd{0, 0, 1}, back{0, 0, -1};
    // clang-format off
    const QueryCase cases[] = {
        {"ray hits the trigger first", false, {0, 0, 0}, fwd, kInf, kAllLayers, true, "Zone", 4.5f, back},
        {"ray skips triggers", false, {0, 0, 0}, fwd, kInf, kAllLayers, false, "Wall", 9.5f, back},
        {"mask leaves the trigger out", false, {0, 0, 0}, fwd, kInf, noZone, true, "Wall", 9.5f, back},
        {"mask takes only the trigger", false, {0, 0, 0}, fwd, kInf, onlyZone, true, "Zone", 4.5f, back},
        {"mask takes only a skipped trigger", false, {0, 0, 0}, fwd, kInf, onlyZone, false, nullptr, 0, {}},
        {"too short", false, {0, 0, 0}, fwd, 4.4f, kAllLayers, true, nullptr, 0, {}},
        {"just long enough", false, {0, 0, 0}, fwd, 4.6f, kAllLayers, true, "Zone", 4.5f, back},
        {"direction need not be unit", false, {0, 0, 0}, {0, 0, 5}, kInf, kAllLayers, true, "Zone", 4.5f, back},
        {"ray away from everything", false, {0, 0, 0}, back, kInf, kAllLayers, true, nullptr, 0, {}},
        {"ray from inside the wall", false, {0, 0, 10}, fwd, kInf, kAllLayers, true, nullptr, 0, {}},
        {"ray from inside the zone goes on", false, {0, 0, 5}, fwd, kInf, kAllLayers, true, "Wall", 4.5f, back},
        {"ray down onto a body's child", false, {10, 5, 0}, {0, -1, 0}, kInf, kAllLayers, true, "Part", 4.0f, {0, 1, 0}},
        {"sphere hits the trigger", true, {0, 0, 0}, fwd, kInf, kAllLayers, true, "Zone", 4.0f, back},
        {"sphere skips triggers", true, {0, 0, 0}, fwd, kInf, kAllLayers, false, "Wall", 9.0f, back},
        {"sphere mask leaves the trigger out", true, {0, 0, 0}, fwd, kInf, noZone, true, "Wall", 9.0f, back},
        {"sphere starting inside the zone", true, {0, 0, 5}, fwd, kInf, kAllLayers, true, "Wall", 4.0f, back},
        {"sphere filling the wall, moving out", true, {0, 0, 10}, fwd, kInf, kAllLayers, true, nullptr, 0, {}},
        {"sphere filling the wall, moving back", true, {0, 0, 10}, back, kInf, kAllLayers, true, "Zone", 4.0f, fwd},
        {"sphere starting just short of the zone", true, {0, 0, 3.8f}, fwd, kInf, kAllLayers, true, "Zone", 0.2f, back},
        // Box edges are rounded by Bullet's 4 cm margin: the sphere meets the rounded edge.
        {"sphere grazes the wall's edge", true, {1.4f, 0, 0}, fwd, kInf, noZone, true, "Wall", 9.227f,
         glm::normalize(glm::vec3(0.44f, 0, -0.313f))},
        {"sphere passes beside the wall", true, {1.6f, 0, 0}, fwd, kInf, noZone, true, nullptr, 0, {}},
        {"sphere too short", true, {0, 0, 0}, fwd, 3.9f, kAllLayers, true, nullptr, 0, {}},
    };
    // clang-format on
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new hit for each case, so a miss cannot pass or fail on what an earlier case left
        // behind.
        RaycastHit hit;
        const bool found =
            c.sphere
                ? physics.sphereCast(c.origin, 0.5f, c.direction, hit, c.maxDistance, c.mask, c.hitTriggers)
                : physics.raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.hitTriggers);
        ASSERT_EQ(found, c.expect != nullptr);
        if (!found) {
            EXPECT_EQ(hit.collider, nullptr);
            // tag() must be callable on a miss and give an empty string, so callers may compare
            // tags without checking for a collider.
            EXPECT_EQ(hit.tag(), "");
            continue;
        }
        ASSERT_NE(hit.gameObject(), nullptr);
        EXPECT_EQ(hit.gameObject()->name(), c.expect);
        EXPECT_NEAR(hit.distance, c.distance, 2e-3f);
        // Compares directions only: for unit vectors the tolerance allows about 2.6 degrees.
        EXPECT_NEAR(glm::dot(hit.normal, c.normal), 1.0f, 1e-3f);
    }
}

TEST_F(QueryTest, HitNamesTheColliderBodyAndTag) {
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({10, 5, 0}, {0, -1, 0}, hit));
    // The tag is that of the child holding the collider, while the rigidbody below belongs to its
    // parent.
    EXPECT_EQ(hit.tag(), "Ball");
    ASSERT_NE(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.rigidbody->gameObject().name(), "Crate");
    EXPECT_NEAR(hit.point.y, 1.0f, 2e-3f);

    // The same hit is used again on purpose: the zone has no body, so the crate's rigidbody from
    // the first ray must be cleared.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.tag(), "Cash");
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(QueryTest, OverlapSphereFindsWhatItTouches) {
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name());
        // Sorted so that the checks do not depend on the order in which the colliders are found.
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere covers z 5.3 to 9.7, just past the zone's far face at 5.5 and the wall's near
    // face at 9.5. With radius 1.5 it covers only 6.0 to 9.0 and touches neither.
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 7.5f}, 2.2f)), (std::vector<std::string>{"Wall", "Zone"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 7.5f}, 2.2f, kAllLayers, false)),
              (std::vector<std::string>{"Wall"}));
    EXPECT_EQ(names(physics.overlapSphere({0, 0, 7.5f}, 2.2f, layerBit(kZoneLayer))),
              (std::vector<std::string>{"Zone"}));
    EXPECT_TRUE(physics.overlapSphere({0, 0, 7.5f}, 1.5f).empty());
    // This small sphere lies wholly within the box and reaches none of its faces, so overlap
    // counts the inside as well as the surface.
    EXPECT_EQ(names(physics.overlapSphere({10, 0.5f, 0}, 0.1f)), (std::vector<std::string>{"Part"}));
}

TEST_F(QueryTest, BadQueriesAreRefusedWithALine) {
    RaycastHit hit;
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_TRUE(logged("PHYSICS: raycast with a zero direction"));
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, hit));
    EXPECT_TRUE(logged("PHYSICS: sphereCast with a zero direction"));
    EXPECT_FALSE(physics.sphereCast({0, 0, 0}, -1.0f, {0, 0, 1}, hit));
    EXPECT_FALSE(physics.raycast({NAN, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(physics.overlapSphere({0, 0, 5}, 0.0f).empty());
    // One hit went through all the refused casts, and none of them may have filled it in.
    EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(QueryTest, QueriesFollowMovedAndRemovedColliders) {
    steps(1);
    GameObject* wall = engine.find("Wall");
    wall->transform().setPosition({0, 0, 20});
    RaycastHit hit;
    // Triggers are left out in these rays, as the zone at 4.5 would otherwise be hit before the
    // wall.
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, kAllLayers, false));
    EXPECT_NEAR(hit.distance, 9.5f, 2e-3f) << "static colliders move with the next step";
    physics.syncTransforms();
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, kAllLayers, false));
    // The wall is 1 deep, so with its centre at 20 the near face is at 19.5.
    EXPECT_NEAR(hit.distance, 19.5f, 2e-3f) << "or when asked";
    wall->transform().setPosition({0, 0, 20.5f});
    steps(1);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, kAllLayers, false));
    EXPECT_NEAR(hit.distance, 20.0f, 2e-3f);
    wall->transform().setLocalScale({1, 1, 4});  // the box is now 4 deep
    steps(1);
    ASSERT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, kAllLayers, false));
    // Scaled to a depth of 4 about its centre at 20.5, the wall has its near face at 20.5 - 2 =
    // 18.5.
    EXPECT_NEAR(hit.distance, 18.5f, 2e-3f);
    // Unlike a move, switching the wall off or on counts for the very next query, with no step or
    // sync between.
    wall->setActive(false);
    EXPECT_FALSE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, kAllLayers, false));
    wall->setActive(true);
    EXPECT_TRUE(physics.raycast({0, 0, 0}, {0, 0, 1}, hit, kInf, kAllLayers, false));
}

}  // namespace
}  // namespace mr::test
