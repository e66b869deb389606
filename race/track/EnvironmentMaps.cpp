/*
 * Builds the race's surroundings from code. environmentLook supplies the colours and scenery type
 * of a map, and buildEnvironmentMap merges simple shapes into one mesh each for the ground, the
 * mountains and the scenery, then adds the sun, the fog and the sky colour. Registration only ties
 * a scene name to a builder; the geometry is made when that builder runs. Places and sizes come
 * from hash01 on the loop index plus a fixed offset per property, so no random state is shared and
 * changing an offset moves things on that map for good.
 */
#include "race/track/EnvironmentMaps.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "race/track/Lanes.h"

namespace mr {

namespace {

constexpr int kLanes = 4;
// A little more than half of the 3 m road, which leaves 0.1 open on each side of it.
constexpr float kLaneHalfWidth = 1.6f;
constexpr float kGroundY = -0.6f;
constexpr float kLength = 700.0f;  // beyond the longest track

// A fixed pseudo-random sequence so every load of a map places its scenery alike.
float hash01(int i) {
    // Unsigned arithmetic wraps by definition, so the large products are well defined. The low 16
    // bits are scaled to 0 to 1 with both ends included; index 0 gives exactly 0.
    unsigned v = static_cast<unsigned>(i) * 2654435761u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    v ^= v >> 15;
    return static_cast<float>(v & 0xffffu) / 65535.0f;
}

// unlit: flat fields keep their colour whatever the light's angle (snow stays white).
void addObject(GameObject& root, const char* name, std::shared_ptr<const Mesh> mesh, bool unlit = false) {
    GameObject& o = root.createChild(name);
    // White, because the colours are carried by the parts of the mesh.
    auto material = makeMaterial({1.0f, 1.0f, 1.0f, 1.0f}, name);
    material->unlit = unlit;
    o.addComponent<MeshRenderer>(std::move(mesh), material);
}

}  // namespace

// The values are filled in by position, so a field added or moved in EnvironmentLook must be
// changed in all three returns.
EnvironmentLook environmentLook(int id) {
    // Wraps negative ids too: -1 % 3 is -1, plus 3 is 2, which gives sand; 4 gives 1, snow.
    switch (((id % 3) + 3) % 3) {
        case 1:
            return {"Map_Snow",
                    {0.93f, 0.96f, 1.0f, 1},
                    {0.8f, 0.87f, 0.95f, 1},
                    {0.6289605f, 0.6818544f, 0.6981132f, 1},
                    {1.0f, 1.0f, 1.0f, 1},
                    {0.62f, 0.78f, 0.9f, 1},
                    {0.78f, 0.87f, 0.93f, 1},
                    1};
        case 2:
            return {"Map_Sand",
                    {0.93f, 0.8f, 0.55f, 1},
                    {0.85f, 0.68f, 0.44f, 1},
                    {0.8867924f, 0.7036488f, 0.5061409f, 1},
                    {0.95f, 0.82f, 0.62f, 1},
                    {0.98f, 0.85f, 0.62f, 1},
                    {0.93f, 0.8f, 0.62f, 1},
                    2};
        default:
            return {"Map_Default",
                    {0.47f, 0.74f, 0.36f, 1},
                    {0.38f, 0.63f, 0.3f, 1},
                    {0.45f, 0.62f, 0.5f, 1},
                    {0.95f, 0.97f, 1.0f, 1},
                    {0.55f, 0.8f, 0.98f, 1},
                    {0.75f, 0.89f, 0.92f, 1},
                    0};
    }
}

void buildEnvironmentMap(Scene& scene, int id) {
    const EnvironmentLook look = environmentLook(id);
    GameObject& root = scene.createObject(look.name);
    auto box = MeshFactory::box();
    // Radius 0.5 and height 1 make a part's scale read as its width and height. The cylinder below
    // is 2 high, so its y scale is half the height it gets.
    auto cone = MeshFactory::cone(0.5f, 1.0f, 8);
    auto cyl = MeshFactory::cylinder(0.5f, 2.0f, 8);
    auto sphere = MeshFactory::sphere(0.5f, 8, 5);

    // Ground on both sides of the lanes and in the strips between them; under the lanes themselves
    // it stays open so pits and the drops under bridges keep their depth.
    MeshBuilder ground;
    // The ground's middle lies at 350 - 40 = 310, so it runs from z -40, behind the start, to 660.
    const float zMid = kLength / 2 - 40.0f;
    // The outer edges of the lanes: -1.6 on the left and 3 * 4.2 + 1.6 = 14.2 on the right.
    const float leftEdge = -kLaneHalfWidth, rightEdge = (kLanes - 1) * kLaneSpacing + kLaneHalfWidth;
    // A field 400 wide is centred 200 beyond the edge, so its inner side ends exactly at the outer
    // lane; the right field mirrors this.
    ground.add(*box, MeshPart{.position = {leftEdge - 200.0f, kGroundY - 0.5f, zMid},
                              .scale = {400.0f, 1.0f, kLength},
                              .color = look.ground});
    ground.add(*box, MeshPart{.position = {rightEdge + 200.0f, kGroundY - 0.5f, zMid},
                              .scale = {400.0f, 1.0f, kLength},
                              .color = look.ground});
    // Four lanes leave three strips. The first is centred at 2.1 and is 4.2 - 3.2 = 1 wide, so it
    // fills 1.6 to 2.6.
    for (int i = 0; i + 1 < kLanes; ++i) {
        float x = i * kLaneSpacing + kLaneSpacing / 2;
        ground.add(*box, MeshPart{.position = {x, kGroundY - 0.5f, zMid},
                                  .scale = {kLaneSpacing - 2 * kLaneHalfWidth, 1.0f, kLength},
                                  .color = look.groundDark});
    }
    // Darker patches break up the flat colour.
    for (int i = 0; i < 60; ++i) {
        // Even indices go left and odd ones right, here and in the two loops below.
        float side = i % 2 ? 1.0f : -1.0f;
        float x = side > 0 ? rightEdge + 4.0f + hash01(i) * 60.0f : leftEdge - 4.0f - hash01(i) * 60.0f;
        // Raised by half its thickness, the patch rests on the ground with its top 0.01 higher, so
        // the two faces don't flicker through each other.
        ground.add(*box, MeshPart{.position = {x, kGroundY + 0.005f, -20.0f + i * 10.0f},
                                  .rotation = {0.0f, hash01(i + 7) * 90.0f, 0.0f},
                                  .scale = {4.0f + hash01(i + 3) * 6.0f, 0.01f, 3.0f + hash01(i + 5) * 5.0f},
                                  .color = look.groundDark});
    }
    addObject(root, "Ground", ground.build("MapGround"), true);

    // Mountains in two ranges far out, snow-capped (or sun-bleached) tops.
    MeshBuilder mountains;
    for (int i = 0; i < 36; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        float h = 30.0f + hash01(i + 11) * 45.0f;
        float r = 25.0f + hash01(i + 13) * 25.0f;
        // The foot's radius is at most 50 and the middle is at least 70 out, so a mountain stays
        // 20 or more away from the lanes.
        float x =
            side > 0 ? rightEdge + 70.0f + hash01(i + 17) * 40.0f : leftEdge - 70.0f - hash01(i + 17) * 40.0f;
        // The whole-number division gives both sides of a pair the same base: 4 and 5 both start
        // from -40 + 2 * 38 = 36. The hash then shifts each by up to 10.
        float z = -40.0f + (i / 2) * 38.0f + hash01(i + 19) * 10.0f;
        mountains.add(*cone, MeshPart{.position = {x, kGroundY + h / 2, z},
                                      .scale = {r * 2, h, r * 2},
                                      .color = look.mountains});
        // The cap reaches from 0.7 h to h and shares the mountain's tip. The mountain is 0.3 r in
        // radius at that height and the cap 0.31 r, so the cap lies just outside the slope and
        // isn't hidden in it.
        mountains.add(*cone, MeshPart{.position = {x, kGroundY + h * 0.85f, z},
                                      .scale = {r * 0.62f, h * 0.3f, r * 0.62f},
                                      .color = look.mountainTops});
    }
    addObject(root, "Mountains", mountains.build("Mountains"));

    // Scenery near the lanes: trees, pines, or rocks and cacti.
    MeshBuilder scenery;
    for (int i = 0; i < 140; ++i) {
        float side = i % 2 ? 1.0f : -1.0f;
        // At least 3 from the outer lane's edge. The widest piece has a radius of 1.1 * 1.5 =
        // 1.65, so nothing reaches into the lane.
        float x =
            side > 0 ? rightEdge + 3.0f + hash01(i + 23) * 35.0f : leftEdge - 3.0f - hash01(i + 23) * 35.0f;
        float z = -20.0f + (i / 2) * 9.0f + hash01(i + 29) * 6.0f;
        // From 0.8 to 1.5. Sizes and offsets of a piece are all multiplied by it, so its parts
        // keep touching at any size.
        float s = 0.8f + hash01(i + 31) * 0.7f;
        glm::vec3 p{x, kGroundY, z};
        switch (look.scenery) {
            case 0:
                scenery.add(*cyl, MeshPart{.position = p + glm::vec3(0, 0.8f * s, 0),
                                           .scale = {0.35f * s, 0.8f * s, 0.35f * s},
                                           .color = {0.45f, 0.3f, 0.18f, 1}});
                // The crown spans 1.3 s to 3.5 s and so covers the top of the trunk, which ends at
                // 1.6 s. One tree in three gets the lighter green.
                scenery.add(*sphere, MeshPart{.position = p + glm::vec3(0, 2.4f * s, 0),
                                              .scale = glm::vec3(2.2f * s),
                                              .color = i % 3 ? glm::vec4(0.25f, 0.55f, 0.22f, 1)
                                                             : glm::vec4(0.32f, 0.62f, 0.25f, 1)});
                break;
            case 1:
                scenery.add(*cyl, MeshPart{.position = p + glm::vec3(0, 0.5f * s, 0),
                                           .scale = {0.3f * s, 0.5f * s, 0.3f * s},
                                           .color = {0.4f, 0.28f, 0.2f, 1}});
                scenery.add(*cone, MeshPart{.position = p + glm::vec3(0, 2.0f * s, 0),
                                            .scale = {2.0f * s, 2.6f * s, 2.0f * s},
                                            .color = {0.18f, 0.4f, 0.32f, 1}});
                // The white cone ends at 3.5 s, above the green tip at 3.3 s; lower down, the
                // green would stick out through it.
                scenery.add(*cone, MeshPart{.position = p + glm::vec3(0, 2.9f * s, 0),
                                            .scale = {1.1f * s, 1.2f * s, 1.1f * s},
                                            .color = {0.96f, 0.98f, 1.0f, 1}});
                break;
            default:
                // One piece in three is a cactus, the others are rocks. Since 3 is odd, the cacti
                // still alternate between the two sides.
                if (i % 3 == 0) {
                    scenery.add(*cyl, MeshPart{.position = p + glm::vec3(0, 1.1f * s, 0),
                                               .scale = {0.45f * s, 1.1f * s, 0.45f * s},
                                               .color = {0.35f, 0.6f, 0.3f, 1}});
                    // Lying on its side, this piece joins the trunk to the upright arm: it runs
                    // from 0.15 s, inside the trunk, to 0.75 s, past the arm's middle at 0.6 s.
                    scenery.add(*cyl, MeshPart{.position = p + glm::vec3(0.45f * s, 1.3f * s, 0),
                                               .rotation = {0, 0, 90},
                                               .scale = {0.3f * s, 0.3f * s, 0.3f * s},
                                               .color = {0.35f, 0.6f, 0.3f, 1}});
                    scenery.add(*cyl, MeshPart{.position = p + glm::vec3(0.6f * s, 1.6f * s, 0),
                                               .scale = {0.28f * s, 0.35f * s, 0.28f * s},
                                               .color = {0.35f, 0.6f, 0.3f, 1}});
                } else {
                    // The flattened sphere reaches 0.3 s below the ground, so the rock looks half
                    // buried rather than balanced on a point.
                    scenery.add(*sphere, MeshPart{.position = p + glm::vec3(0, 0.3f * s, 0),
                                                  .rotation = {0, hash01(i) * 90.0f, 0},
                                                  .scale = {2.2f * s, 1.2f * s, 1.6f * s},
                                                  .color = {0.72f, 0.52f, 0.36f, 1}});
                }
                break;
        }
    }
    addObject(root, "Scenery", scenery.build("Scenery"));

    // The sun stands behind the race camera, so the racers' backs and the lane ahead are lit.
    GameObject& sun = root.createChild("Sun");
    sun.transform().setEulerAngles({50.0f, 25.0f, 0.0f});
    sun.addComponent<Light>().intensity = 0.9f;

    RenderSettings& rs = RenderSettings::of(scene.engine());
    rs.fog = true;
    // applyEnvironmentColours writes the same fog colour, so whichever runs last decides it.
    rs.fogColor = look.fog;
    rs.fogStart = 40.0f;
    // Fog is complete at 220, well before the outer sides of the fields 400 away, which therefore
    // don't show as an edge.
    rs.fogEnd = 220.0f;
    // Without a main camera another one takes the sky colour; with no camera at all the sky is
    // left as it was.
    if (Camera* cam = Camera::main(scene.engine()))
        cam->clearColor = look.sky;
    else if (Camera* any = scene.engine().findObjectOfType<Camera>())
        any->clearColor = look.sky;
}

void registerEnvironmentMaps(Engine& engine) {
    // The builder captures id by value, since it runs after the loop has ended.
    for (int id = 0; id < 3; ++id)
        engine.scenes().registerScene(environmentLook(id).name,
                                      [id](Scene& scene) { buildEnvironmentMap(scene, id); });
}

}  // namespace mr
