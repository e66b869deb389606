/*
 * Builds a small test track and registers it as a scene: a railed floor with obstacles, a trigger
 * zone, a ramp, loose bodies and one self-driving racer. In each fixed update the racer casts a
 * ray down and a sphere ahead, moves two markers to the results and sets its velocity, which the
 * physics step that follows then uses. The zone changes colour through trigger events. The sizes
 * and positions in the scene builder and the probe lengths in the racer depend on each other, so
 * change them together.
 */
#include "platform/physics/demo/PhysicsDemo.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace mr {
namespace {

// The racer has this layer to itself, which lets its probes leave it out.
constexpr int kDemoRacerLayer = 9;

// Drives its body forward by velocity every step, as the race's shapes do, and shows its probes.
class DemoRacer : public Component {
public:
    float speed = 6.0f;
    Ref<GameObject> rayMarker;
    Ref<GameObject> sphereMarker;
    int hops = 0;

    void fixedUpdate() override {
        Rigidbody* rb = getComponent<Rigidbody>();
        Physics& physics = Physics::of(engine());
        // Both probes start inside the racer's own box, so its layer is removed from the mask to
        // keep them from finding the racer.
        const LayerMask probeMask = ~layerBit(gameObject().layer());
        const glm::vec3 at = rb->position();
        glm::vec3 v = rb->velocity();
        // Only z is replaced. Keeping y lets gravity and a running hop continue, and keeping x
        // preserves sideways pushes.
        v.z = speed;
        RaycastHit hit;
        // The racer is a unit box, so its underside is 0.5 below the centre; 0.6 leaves 0.1 of
        // slack for small gaps.
        const bool grounded = physics.raycast(at, {0, -1, 0}, hit, 0.6f, probeMask, false);
        if (GameObject* m = rayMarker.get())
            m->transform().setPosition(grounded ? hit.point : at + glm::vec3(0, -0.6f, 0));
        // At a centre height of 0.5 the sphere's underside is at 0.1, clear of the floor but low
        // enough to meet the 0.6 high obstacles. It reaches 2 + 0.4 = 2.4 ahead, which is where
        // the marker goes on a miss. The cast overwrites hit, so the ground point has to be used
        // before it.
        const bool ahead = physics.sphereCast(at, 0.4f, {0, 0, 1}, hit, 2.0f, probeMask, false);
        if (GameObject* m = sphereMarker.get())
            m->transform().setPosition(ahead ? hit.point : at + glm::vec3(0, 0, 2.4f));
        // Needing ground contact prevents a second hop in mid-air. At the default gravity, 5.5 m/s
        // rises about 5.5 * 5.5 / (2 * 9.81) = 1.5 m, well over an obstacle.
        if (ahead && grounded && hit.tag() == "Obstacle") {
            v.y = 5.5f;
            ++hops;
        }
        rb->setVelocity(v);
        // Sends the racer back before its front, 0.5 ahead of the centre, reaches the end rail at
        // z 35. It keeps its x and drops in from slightly above the floor.
        if (rb->position().z > 34.0f) rb->setPosition({rb->position().x, 1.0f, -14.0f});
    }
};

// A cash trigger that glows while something is inside it.
class DemoZone : public Component {
public:
    // A count, not a flag: when two colliders are inside and one leaves, the zone has to keep
    // glowing.
    int inside = 0;
    int entries = 0;
    void onTriggerEnter(Collider&) override {
        ++inside;
        ++entries;
        paint();
    }
    void onTriggerExit(Collider&) override {
        --inside;
        paint();
    }

private:
    void paint() {
        if (auto* r = getComponent<MeshRenderer>())
            r->material()->color = inside > 0 ? colorFromHex(0xFFD23F, 0.85f) : colorFromHex(0x3FA34D, 0.5f);
    }
};

// at is the centre, so a block standing on the floor needs y at half its height. Without a
// Rigidbody the block is a static collider.
GameObject& block(Scene& scene, const char* name, glm::vec3 at, glm::vec3 size, uint32_t rgb,
                  float alpha = 1.0f) {
    GameObject& o = scene.createObject(name);
    o.transform().setPosition(at);
    // The collider keeps its unit size: the object's scale sizes both the mesh and the shape.
    o.transform().setLocalScale(size);
    o.addComponent<MeshRenderer>(MeshFactory::box(), makeMaterial(colorFromHex(rgb, alpha), name));
    o.addComponent<BoxCollider>();
    return o;
}

// Has no collider, so a marker placed at a hit point neither blocks bodies nor gets found by the
// next probe.
GameObject& marker(Scene& scene, const char* name, uint32_t rgb) {
    GameObject& o = scene.createObject(name);
    o.addComponent<MeshRenderer>(MeshFactory::sphere(0.25f, 10, 6), makeMaterial(colorFromHex(rgb), name));
    return o;
}

void buildDemo(Scene& scene) {
    GameObject& camObject = scene.createObject("Main Camera");
    camObject.setTag(kMainCameraTag);
    camObject.transform().setPosition({-9.0f, 13.0f, -16.0f});
    camObject.transform().lookAt({0.0f, 0.0f, 10.0f});
    Camera& cam = camObject.addComponent<Camera>();
    cam.fieldOfView = 55.0f;
    cam.clearColor = colorFromHex(0x9ED8F5);
    GameObject& sun = scene.createObject("Directional Light");
    sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
    sun.addComponent<Light>().intensity = 0.6f;

    // The centre at -0.5 with height 1 puts the top at y 0, the level the other heights are
    // measured from. The floor covers x -5 to 5 and z -15 to 35.
    block(scene, "Ground", {0, -0.5f, 10}, {10, 1, 50}, 0xD9C7A7);
    // Half the rail's width of 0.4 taken from 5.2 puts the inner face at 5, flush with the floor's
    // edge. The length of 50.8 is the floor's 50 plus both end rails, which closes the corners.
    for (float x : {-5.2f, 5.2f}) block(scene, "Rail", {x, 0.6f, 10}, {0.4f, 1.2f, 50.8f}, 0x6D6875);
    for (float z : {-15.2f, 35.2f}) block(scene, "Rail", {0, 0.6f, z}, {10, 1.2f, 0.4f}, 0x6D6875);
    for (float z : {2.0f, 14.0f, 26.0f})
        block(scene, "Obstacle", {0, 0.3f, z}, {3, 0.6f, 0.6f}, 0xE8453C).setTag("Obstacle");
    GameObject& zone = block(scene, "Cash", {0, 1.0f, 8.0f}, {3, 2, 1.5f}, 0x3FA34D, 0.5f);
    zone.setTag("Cash");
    // As a trigger, the zone lets the racer drive through, and both probes ignore it because they
    // pass hitTriggers as false.
    zone.getComponent<BoxCollider>()->setIsTrigger(true);
    zone.addComponent<DemoZone>();
    GameObject& ramp = block(scene, "Ramp", {2.8f, 1.5f, 18.0f}, {3, 0.4f, 10}, 0x8A5A3B);
    // The tilt is about the block's centre, so the 10 long ramp spans roughly 3.4 in height. It
    // starts at x 1.3, beside the racer's straight path.
    ramp.transform().setEulerAngles({-20.0f, 0, 0});

    GameObject& crate = block(scene, "Crate", {0, 0.5f, 18.0f}, {1, 1, 1}, 0xF7B32B);
    // The body makes this block dynamic. It stands in the racer's path without the Obstacle tag,
    // so it is pushed and not hopped over.
    crate.addComponent<Rigidbody>(RigidbodyDef{.mass = 0.5f, .drag = 0.5f});

    for (int i = 0; i < 5; ++i) {
        GameObject& ball = scene.createObject("Ball");
        ball.setTag("Ball");
        // The z spacing of 0.9 is more than the 0.8 diameter, so the balls do not start inside
        // each other. They drop onto the ramp from above.
        ball.transform().setPosition(
            {2.0f + 0.4f * static_cast<float>(i % 3), 4.0f, 19.0f + 0.9f * static_cast<float>(i)});
        ball.addComponent<MeshRenderer>(MeshFactory::sphere(0.4f, 14, 10),
                                        makeMaterial(colorFromHex(0x4D9DE0), "Ball"));
        ball.addComponent<SphereCollider>(SphereColliderDef{.radius = 0.4f, .bounciness = 0.3f});
        ball.addComponent<Rigidbody>(RigidbodyDef{.mass = 0.3f, .angularDrag = 0.2f});
    }

    GameObject& racer = scene.createObject("Racer");
    racer.setLayer(kDemoRacerLayer);
    racer.transform().setPosition({0, 0.5f, -12.0f});
    racer.addComponent<MeshRenderer>(MeshFactory::box(), makeMaterial(colorFromHex(0x9B5DE5), "Racer"));
    // Friction combines as a geometric mean, so 0 here gives 0 against any surface, and contact
    // does not brake the racer.
    racer.addComponent<BoxCollider>(BoxColliderDef{.friction = 0.0f});
    // With rotation frozen, bumps cannot tip the box over, which keeps its underside at the
    // distance the ground ray expects.
    racer.addComponent<Rigidbody>(RigidbodyDef{.mass = 2.0f, .constraints = FreezeRotation});
    auto& driver = racer.addComponent<DemoRacer>();
    driver.rayMarker = marker(scene, "RayHit", 0xFF2E63).ref();
    driver.sphereMarker = marker(scene, "SphereHit", 0xFFE066).ref();
}

}  // namespace

void registerPhysicsDemo(Engine& engine) {
    // Only hands over the builder; no scene object is created here.
    engine.scenes().registerScene(kPhysicsDemoScene, buildDemo);
}

}  // namespace mr
