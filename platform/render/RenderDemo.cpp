/*
 * Builds a demonstration scene that exercises the primitives, composites, fog, light, blob shadows
 * and particles. buildDemo sets the render settings first, then adds the camera and sun, and uses
 * place for each mesh object. makeCar and makeTree bake several coloured primitives into one mesh,
 * so a plain white material is enough to draw them. registerRenderDemo ties the builder to a scene
 * name.
 */
#include "platform/render/RenderDemo.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace mr {
namespace {

// Turns its object about the Y axis, so a window shows the flat shading at work.
class DemoSpinner : public Component {
public:
    float degreesPerSecond = 30.0f;
    void update() override {
        // Scaled by the frame time, so the speed does not depend on the frame rate.
        transform().rotate({0.0f, degreesPerSecond * engine().time().deltaTime(), 0.0f});
    }
};

// Returns the renderer, through which callers reach the new object to add further components.
// Ground, road and arch switch the blob shadow off.
MeshRenderer& place(Scene& scene, const char* name, std::shared_ptr<const Mesh> mesh,
                    std::shared_ptr<Material> material, glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f),
                    bool shadow = true) {
    GameObject& o = scene.createObject(name);
    o.transform().setPosition(at);
    o.transform().setEulerAngles(euler);
    auto& r = o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    r.castBlobShadow = shadow;
    return r;
}

std::shared_ptr<Mesh> makeCar() {
    const auto box = MeshFactory::box();
    const auto wheel = MeshFactory::cylinder(0.5f, 0.3f, 10);
    MeshBuilder b;
    b.add(*box, {.position = {0, 0.55f, 0}, .scale = {1.6f, 0.5f, 3.0f}, .color = colorFromHex(0xE8453C)});
    b.add(*box,
          {.position = {0, 1.05f, -0.2f}, .scale = {1.3f, 0.5f, 1.5f}, .color = colorFromHex(0xF2F2F2)});
    // The light strip spans z from 1.495 to 1.545 while the body ends at 1.5, so it stands
    // slightly proud and its face does not coincide with the body's.
    b.add(*box,
          {.position = {0, 0.62f, 1.52f}, .scale = {1.2f, 0.2f, 0.05f}, .color = colorFromHex(0xFFE066)});
    // The cylinder's axis is Y, so 90 degrees about Z lays it along X as an axle. Scale acts
    // before the rotation, so 0.85 on X and Z shrinks the radius to 0.425, which just reaches the
    // ground from a centre at 0.42.
    for (float x : {-0.85f, 0.85f})
        for (float z : {-1.0f, 1.0f})
            b.add(*wheel, {.position = {x, 0.42f, z},
                           .rotation = {0, 0, 90},
                           .scale = {0.85f, 1.0f, 0.85f},
                           .color = colorFromHex(0x333940)});
    return b.build("Car");
}

// The trunk runs from 0 to 1.2 and both crowns start below its top, the sphere at 0.9 and the cone
// at 1.1, so no gap shows. The origin is at the foot, which lets trees be placed at height 0.
std::shared_ptr<Mesh> makeTree(bool round) {
    MeshBuilder b;
    b.add(*MeshFactory::cylinder(0.18f, 1.2f, 6),
          {.position = {0, 0.6f, 0}, .color = colorFromHex(0x8A5A3B)});
    if (round)
        b.add(*MeshFactory::sphere(0.9f, 8, 6), {.position = {0, 1.8f, 0}, .color = colorFromHex(0x3FA34D)});
    else
        b.add(*MeshFactory::cone(0.9f, 2.2f, 7), {.position = {0, 2.2f, 0}, .color = colorFromHex(0x2E8B57)});
    return b.build(round ? "RoundTree" : "PineTree");
}

void buildDemo(Scene& scene) {
    Engine& engine = scene.engine();
    RenderSettings& rs = RenderSettings::of(engine);
    rs.fog = true;
    rs.fogColor = {0.7529412f, 0.9137255f, 0.5294118f, 1.0f};
    rs.fogStart = 22.0f;
    rs.fogEnd = 75.0f;
    rs.ambientColor = {0.52f, 0.55f, 0.6f, 1.0f};

    GameObject& camObject = scene.createObject("Main Camera");
    camObject.setTag(kMainCameraTag);
    camObject.transform().setPosition({0.0f, 5.5f, -11.0f});
    camObject.transform().setEulerAngles({18.0f, 0.0f, 0.0f});
    Camera& cam = camObject.addComponent<Camera>();
    cam.fieldOfView = 60.0f;
    cam.farClipPlane = 200.0f;
    cam.clearColor = colorFromHex(0x9ED8F5);

    GameObject& sun = scene.createObject("Directional Light");
    sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
    sun.addComponent<Light>().intensity = 0.6f;

    // The ground lies at height 0. The road is a box 0.1 thick centred at 0.05, so its top is at
    // 0.1, clear of the ground surface.
    place(scene, "Ground", MeshFactory::plane(240, 240), makeMaterial(colorFromHex(0x86C85A)), {0, 0, 40}, {},
          false);
    // The road the racers would take, running into the fog.
    place(scene, "Road", MeshFactory::box({5.0f, 0.1f, 220.0f}), makeMaterial(colorFromHex(0xD9C7A7)),
          {0, 0.05f, 90}, {}, false);

    // A row of primitives in front of the camera.
    const std::pair<const char*, std::shared_ptr<Mesh>> row[] = {
        {"Box", MeshFactory::box(glm::vec3(0.9f))},           {"Sphere", MeshFactory::sphere(0.55f, 14, 10)},
        {"Cylinder", MeshFactory::cylinder(0.45f, 1.3f, 12)}, {"Cone", MeshFactory::cone(0.55f, 1.4f, 10)},
        {"Capsule", MeshFactory::capsule(0.4f, 1.5f, 12, 3)},
    };
    // Matched to row by position; both must keep the five entries the loop below counts on.
    const uint32_t colors[] = {0xF25C54, 0xF7B32B, 0x4D9DE0, 0xFF8C42, 0x9B5DE5};
    for (int i = 0; i < 5; ++i) {
        // Steps of 1.35 centred on zero: -2.7, -1.35, 0, 1.35, 2.7.
        const float x = -2.7f + 1.35f * static_cast<float>(i);
        // Rests each shape on the road's top at 0.1. The cylinder is 1.3 tall, so half is 0.65 and
        // its centre goes to 0.75. This relies on the factory having already computed the bounds.
        const float half = row[i].second->boundsSize().y * 0.5f;
        auto& r = place(scene, row[i].first, row[i].second, makeMaterial(colorFromHex(colors[i])),
                        {x, half + 0.1f, -1.0f});
        // Speeds rise from 20 to 52 degrees per second along the row.
        r.gameObject().addComponent<DemoSpinner>().degreesPerSecond = 20.0f + 8.0f * static_cast<float>(i);
    }
    // Tilted by 70 degrees so that the ring, which the factory lays flat, shows its hole.
    auto& ring = place(scene, "Torus", MeshFactory::torus(0.7f, 0.2f, 20, 8),
                       makeMaterial(colorFromHex(0x2EC4B6)), {0, 3.2f, 2.0f}, {70, 0, 0});
    ring.gameObject().addComponent<DemoSpinner>();

    place(scene, "Car", makeCar(), makeMaterial(glm::vec4(1.0f)), {2.0f, 0.0f, 4.0f}, {0, -25, 0});
    // An arch over the road: a half ring stood up.
    place(scene, "Arch", MeshFactory::torus(3.2f, 0.35f, 16, 8, 180.0f), makeMaterial(colorFromHex(0xF6F7EB)),
          {0, 0, 14}, {-90, 0, 0}, false);

    // Trees along both sides, far enough to fade into the fog.
    // One shared material: the trees' colours are in their vertices, so they draw in two batches.
    const auto pine = makeTree(false), round = makeTree(true);
    const auto foliage = makeMaterial(glm::vec4(1.0f), "Trees");
    for (int i = 0; i < 14; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            const float z = 6.0f + 7.0f * static_cast<float>(i);
            // The remainder runs 0, 2, 4, 1, 3 and repeats, so the distance from the centre line
            // varies between 6 and 10 without random numbers. The road is only 2.5 wide on either
            // side, so the trees stay off it.
            const float x = side * (6.0f + static_cast<float>((i * 7) % 5));
            // Kinds alternate along each side and differ across the road: at i = 0 the left tree
            // is round and the right one a pine. The growing turn keeps equal meshes from looking
            // identical.
            place(scene, "Tree", (i + (side > 0 ? 1 : 0)) % 2 ? pine : round, foliage, {x, 0, z},
                  {0, 37.0f * static_cast<float>(i), 0});
        }
    }

    GameObject& fountain = scene.createObject("Fountain");
    fountain.transform().setPosition({-2.5f, 0.2f, 3.0f});
    // These settings arrive after the component is added, yet the first burst and particles use
    // them, because the effect starts at its next update.
    auto& ps = fountain.addComponent<ParticleSystem>();
    // Lifetimes fall between 1.28 and 1.6 seconds, so fewer than about 100 particles live at once,
    // far below the default limit of 1000.
    ps.emissionRate = 60.0f;
    ps.startLifetime = 1.6f;
    ps.startSpeed = 5.0f;
    ps.startSize = 0.28f;
    ps.endSizeFactor = 0.4f;
    ps.spreadAngle = 18.0f;
    ps.gravityModifier = 0.6f;
    ps.startColor = colorFromHex(0xFFF3B0);
    ps.endColor = colorFromHex(0xFF6B6B, 0.0f);
}

}  // namespace

void registerRenderDemo(Engine& engine) {
    engine.scenes().registerScene(kRenderDemoScene, buildDemo);
}

}  // namespace mr
