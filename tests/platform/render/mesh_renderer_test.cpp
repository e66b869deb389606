// Mesh renderers: material swaps, shared materials, submesh fallbacks, and the active set the
// renderer draws from.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"

namespace mr {
namespace {

// Creates renderers on engine objects, changes their materials and active state, and checks what
// can be read back, then does the same for an engine's fog settings. A renderer is in the world's
// list only while it is enabled and its object and parent are active, so the tests switch these
// off and on and look at the list again. Destruction is expected to show there after an engine
// tick. The helper below searches that list by address.
bool registered(Engine& engine, MeshRenderer* r) {
    const auto& list = RenderWorld::of(engine).renderers();
    return std::find(list.begin(), list.end(), r) != list.end();
}

TEST(RenderMeshRenderer, MaterialSwapAndSharedMaterials) {
    Engine engine;
    auto defaultEnv = makeMaterial(colorFromHex(0x7FBF3F), "defaultEnv");
    auto snowEnv = makeMaterial(colorFromHex(0xF0F4F8), "snowEnv");
    GameObject& a = engine.createObject("A");
    GameObject& b = engine.createObject("B");
    auto& ra = a.addComponent<MeshRenderer>(MeshFactory::box(), defaultEnv);
    auto& rb = b.addComponent<MeshRenderer>(MeshFactory::box(), defaultEnv);

    ra.setMaterial(snowEnv);
    EXPECT_EQ(ra.material(), snowEnv.get());
    EXPECT_EQ(ra.materials().size(), 1u) << "a swap replaces, it does not add";
    EXPECT_EQ(rb.material(), defaultEnv.get());
    // Recolouring a shared material shows on every renderer using it.
    defaultEnv->color = colorFromHex(0xC0E987);
    EXPECT_EQ(rb.material()->color, colorFromHex(0xC0E987));

    MeshRenderer& empty = engine.createObject("Empty").addComponent<MeshRenderer>();
    EXPECT_EQ(empty.material(), nullptr);
    EXPECT_EQ(empty.materialFor(0), nullptr);
    // With an empty list there is nothing to replace, so the call adds the first entry instead.
    empty.setMaterial(snowEnv);
    EXPECT_EQ(empty.materials().size(), 1u);

    // More submeshes than materials: the last material draws the rest.
    ra.setMaterials({defaultEnv, snowEnv});
    EXPECT_EQ(ra.materialFor(0), defaultEnv.get());
    EXPECT_EQ(ra.materialFor(1), snowEnv.get());
    EXPECT_EQ(ra.materialFor(5), snowEnv.get());
    EXPECT_TRUE(makeMaterial({1, 1, 1, 0.5f})->transparent());
    EXPECT_FALSE(makeMaterial({1, 1, 1, 1})->transparent());
}

TEST(RenderMeshRenderer, ActiveSetFollowsActivationEnableAndDestruction) {
    Engine engine;
    GameObject& parent = engine.createObject("Track");
    std::vector<MeshRenderer*> pieces;
    for (int i = 0; i < 5; ++i) {
        GameObject& piece = engine.createObject("Piece" + std::to_string(i), &parent);
        pieces.push_back(&piece.addComponent<MeshRenderer>(MeshFactory::box(), makeMaterial(glm::vec4(1))));
    }
    EXPECT_EQ(RenderWorld::of(engine).renderers().size(), 5u);
    pieces[1]->setEnabled(false);
    pieces[3]->gameObject().setActive(false);
    EXPECT_FALSE(registered(engine, pieces[1]));
    EXPECT_FALSE(registered(engine, pieces[3]));
    EXPECT_TRUE(registered(engine, pieces[4])) << "the swap-removal keeps the others";
    parent.setActive(false);
    EXPECT_TRUE(RenderWorld::of(engine).renderers().empty());
    parent.setActive(true);
    pieces[1]->setEnabled(true);
    // Pieces 0, 1, 2 and 4 are back. Piece 3 was switched off itself, so reactivating its parent
    // does not bring it back.
    EXPECT_EQ(RenderWorld::of(engine).renderers().size(), 4u);
    pieces[0]->gameObject().destroy();
    engine.tick(0.0f);
    EXPECT_EQ(RenderWorld::of(engine).renderers().size(), 3u);
    EXPECT_FALSE(registered(engine, pieces[3]));
}

TEST(RenderMeshRenderer, FogFactorIsLinearBetweenStartAndEnd) {
    Engine engine;
    RenderSettings& rs = RenderSettings::of(engine);
    EXPECT_EQ(&rs, &RenderSettings::of(engine));
    rs.fogStart = 10.0f;
    rs.fogEnd = 30.0f;
    // The distance lies past fogEnd, so a result of 0 can come only from the switch being off.
    EXPECT_EQ(rs.fogFactor(50.0f), 0.0f) << "fog off";
    rs.fog = true;
    const std::pair<float, float> table[] = {{0, 0}, {10, 0}, {20, 0.5f}, {30, 1}, {90, 1}};
    // Distance 20 gives (20 - 10) / (30 - 10) = 0.5. Outside the range the result is clamped, so 0
    // gives 0 and 90 gives 1.
    for (auto [distance, want] : table) EXPECT_FLOAT_EQ(rs.fogFactor(distance), want) << distance;
    rs.fogEnd = rs.fogStart;  // a wall of fog rather than a division by zero
    // With start and end both at 10 the fog becomes a step: 9 is still clear, and the boundary
    // itself counts as full fog.
    EXPECT_EQ(rs.fogFactor(9.0f), 0.0f);
    EXPECT_EQ(rs.fogFactor(10.0f), 1.0f);
}

}  // namespace
}  // namespace mr
