/*
 * Checks how bodies and colliders move, collide, sleep, switch on and off, scale and refuse bad
 * input, and whether a whole run repeats exactly. Most tests place objects with the fixture's box
 * and body helpers, run a known number of fixed steps and compare the result with a value worked
 * out by hand. Where several cases share one world, the old objects are destroyed and one step is
 * run before the next case takes their place. The determinism test instead builds a fresh engine
 * for each run and compares hashes of the final poses.
 */
#include <cmath>
#include <cstring>

#include "PhysicsTestWorld.h"

namespace mr::test {
namespace {

using BodyTest = PhysicsTestWorld;

TEST_F(BodyTest, DragFollowsTheStepRule) {
    struct Case {
        float drag;
        float dt;
        int steps;
    };
    // The last case has drag * dt = 1.6, which must stop the body and not turn it around.
    for (const Case c :
         {Case{0.0f, 0.02f, 10}, Case{0.5f, 0.02f, 50}, Case{2.0f, 0.01f, 30}, Case{80.0f, 0.02f, 3}}) {
        SCOPED_TRACE(c.drag);
        engine.time().setFixedDeltaTime(c.dt);
        Rigidbody& rb =
            body("Slider", {0, 100, 0}, {.drag = c.drag, .angularDrag = c.drag, .useGravity = false});
        rb.setVelocity({4, 0, 0});
        rb.setAngularVelocity({0, 2, 0});
        steps(c.steps);
        // Each step multiplies the velocity by 1 - drag * dt, never below zero. With drag 0.5 and
        // 50 steps of 0.02 s that is 0.99^50, about 0.605, so 4 becomes about 2.42.
        const float keep = std::pow(std::max(0.0f, 1.0f - c.drag * c.dt), static_cast<float>(c.steps));
        EXPECT_NEAR(rb.velocity().x, 4.0f * keep, 1e-4f);
        EXPECT_NEAR(rb.angularVelocity().y, 2.0f * keep, 1e-4f);
        // The next case starts at the same spot, so this body has to be gone first.
        rb.gameObject().destroy();
        steps(1);
    }
}

TEST_F(BodyTest, GravityOffAndOn) {
    Rigidbody& rb = body("Glider", {0, 100, 0}, {.useGravity = false});
    steps(50);
    EXPECT_FLOAT_EQ(rb.position().y, 100.0f);
    EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f);
    rb.setUseGravity(true);
    steps(50);  // one second at 0.02 s
    EXPECT_NEAR(rb.velocity().y, -9.81f, 1e-3f);
    // The velocity is updated before the position in each step, so the fall is g * dt^2 * (1 + 2 +
    // ... + 50) = 9.81 * 0.51. That is where 1.02 comes from instead of 1.
    EXPECT_NEAR(rb.transform().position().y, 100.0f - 0.5f * 9.81f * 1.02f, 0.01f)
        << "transform follows the body";
    physics.setGravity({0, 0, 0});
    rb.setVelocity({0, 0, 0});
    steps(10);
    EXPECT_FLOAT_EQ(rb.velocity().y, 0.0f);
}

TEST_F(BodyTest, HeavyBodyShrugsOffALightOne) {
    // A light box hits a resting box; after the heavy switch the same hit barely moves it.
    auto push = [&](float mass) {
        // The boxes are one unit wide and two apart, so the gap of 1 closes in 0.2 s, 10 of the 40
        // steps.
        Rigidbody& target = body("Target", {0, 0, 2});
        target.setMass(mass);
        Rigidbody& shot = body("Shot", {0, 0, 0});
        shot.setVelocity({0, 0, 5});
        steps(40);
        // The speed must be read while the target still exists.
        const float moved = target.velocity().z;
        target.gameObject().destroy();
        shot.gameObject().destroy();
        steps(1);
        return moved;
    };
    const float light = push(1.0f);
    const float heavy = push(1000.0f);
    // Both boxes have mass 1 in the light case, so the target takes 2.5 even without any bounce.
    // At mass 1000 it can take at most 10 / 1001, about 0.01.
    EXPECT_GT(light, 1.0f);
    EXPECT_LT(heavy, 0.05f);

    Rigidbody& rb = body("Truck", {0, 50, 0});
    rb.setVelocity({3, 0, 0});
    steps(2);
    rb.setMass(1000.0f);
    EXPECT_EQ(rb.mass(), 1000.0f);
    EXPECT_NEAR(rb.velocity().x, 3.0f, 1e-5f) << "mass change keeps the velocity";
    // An impulse is divided by the new mass, 1000 / 1000 = 1, and shows in the velocity without a
    // step.
    rb.addForce({1000, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(rb.velocity().x, 4.0f, 1e-4f);
}

TEST_F(BodyTest, ForceModes) {
    Rigidbody& rb = body("Probe", {0, 50, 0}, {.mass = 2.0f, .useGravity = false});
    steps(1);
    rb.addForce({0, 0, 10}, ForceMode::Force);  // 5 m/s^2 for one 0.02 s step
    steps(1);
    EXPECT_NEAR(rb.velocity().z, 0.1f, 1e-5f);
    // Acceleration leaves out the mass: 10 * 0.02 = 0.2 on top of 0.1. The earlier force lasted
    // one step only, or the sum would be higher.
    rb.addForce({0, 0, 10}, ForceMode::Acceleration);
    steps(1);
    EXPECT_NEAR(rb.velocity().z, 0.3f, 1e-5f);
    // VelocityChange also leaves out the mass and acts at once, so 2 is added in full and not
    // halved.
    rb.addForce({0, 0, 2}, ForceMode::VelocityChange);
    EXPECT_NEAR(rb.velocity().z, 2.3f, 1e-5f);
}

TEST_F(BodyTest, FrozenRotationAndPosition) {
    // An off-centre hit would spin a free box; a frozen one only slides.
    box("Ground", {0, -1, 0}, {50, 1, 50});
    auto spinAfterHit = [&](uint32_t constraints) {
        // The ground's top is at -0.5, so the box starts 0.01 above it and settles in the first
        // steps.
        Rigidbody& rb = body("Runner", {0, 0.01f, 0}, {.useGravity = true, .constraints = constraints});
        steps(5);
        rb.addForce({0, 0, 400}, ForceMode::Force);
        rb.setAngularVelocity({0, 3, 2});
        steps(20);
        const glm::quat q = rb.rotation();
        const glm::vec3 p = rb.position();
        rb.gameObject().destroy();
        steps(1);
        return std::make_pair(q, p);
    };
    const auto [freeRot, freePos] = spinAfterHit(None);
    // The w part is the cosine of half the angle, so below 0.999 means a turn of more than about 5
    // degrees. Its absolute value is used because q and -q are the same rotation.
    EXPECT_LT(std::abs(freeRot.w), 0.999f);
    const auto [frozenRot, frozenPos] = spinAfterHit(FreezeRotation);
    EXPECT_NEAR(std::abs(frozenRot.w), 1.0f, 1e-6f);
    EXPECT_GT(frozenPos.z, 0.1f);
    // The same push along z must now move nothing, while the run before slid more than 0.1.
    const auto [lockedRot, lockedPos] = spinAfterHit(FreezeRotation | FreezePositionZ);
    EXPECT_NEAR(lockedPos.z, 0.0f, 1e-6f);
}

TEST_F(BodyTest, KinematicAndConstraintsSwitchAtRunTime) {
    Rigidbody& rb = body("Balloon", {0, 50, 0}, {.useGravity = true});
    rb.setAngularVelocity({0, 0, 3});
    steps(10);
    rb.setConstraints(FreezeRotation);
    // The body has been turning for 0.2 s, so this is not the starting rotation. Freezing must
    // hold the rotation it finds and not reset it.
    const glm::quat held = rb.rotation();
    steps(10);
    EXPECT_NEAR(std::abs(glm::dot(rb.rotation(), held)), 1.0f, 1e-6f);
    EXPECT_EQ(rb.angularVelocity(), glm::vec3(0.0f));

    rb.setIsKinematic(true);
    steps(1);
    const float y = rb.position().y;
    steps(20);
    EXPECT_FLOAT_EQ(rb.position().y, y) << "kinematic bodies do not fall";
    rb.setIsKinematic(false);
    // Starting from rest makes the fall known: 20 steps cover about 0.82, well past the 0.5 asked
    // for.
    rb.setVelocity({0, 0, 0});
    steps(20);
    EXPECT_LT(rb.position().y, y - 0.5f);
}

TEST_F(BodyTest, DeactivationKeepsVelocityAndPlace) {
    Rigidbody& rb = body("Car", {0, 10, 0});
    rb.setVelocity({5, 0, 0});
    rb.setAngularVelocity({0, 1, 0});
    steps(10);
    const glm::vec3 at = rb.position();
    rb.gameObject().setActive(false);
    // An inactive body leaves the physics world, but its place and velocity can still be read.
    EXPECT_EQ(physics.bodyCount(), 0u);
    steps(10);
    EXPECT_EQ(rb.transform().position(), at);
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-5f);
    rb.gameObject().setActive(true);
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-5f);
    // Only the ten active steps count for the default angular drag of 0.05. Counting the ten
    // inactive ones too would give about 0.98 instead of 0.99.
    EXPECT_NEAR(rb.angularVelocity().y, 1.0f * std::pow(1.0f - 0.05f * 0.02f, 10.0f), 1e-4f);
    steps(10);
    EXPECT_NEAR(rb.position().x, at.x + 1.0f, 1e-3f) << "picks up where it stopped";
}

TEST_F(BodyTest, ShapeSwapOnOneRacer) {
    // A racer root with two shapes; only one is active, each with its own body.
    GameObject& root = engine.createObject("Racer");
    GameObject& human = root.createChild("Human");
    GameObject& car = root.createChild("Car");
    human.addComponent<CapsuleCollider>();
    Rigidbody& humanBody =
        human.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .constraints = FreezeRotation});
    car.addComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 4}});
    Rigidbody& carBody = car.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
    // The car is switched off before any step, so the two shapes never push each other apart.
    car.setActive(false);
    humanBody.setVelocity({0, 0, 2});
    steps(10);
    const glm::vec3 handover = human.transform().position();
    const glm::vec3 keep = humanBody.velocity();
    human.setActive(false);
    // Place and velocity are set while the car is still inactive and must hold once it is switched
    // on.
    car.transform().setPosition(handover);
    carBody.setVelocity(keep * 3.0f);
    car.setActive(true);
    steps(10);
    // The human ran at 2, so the car gets 6 and covers 1.2 in ten steps of 0.02 s.
    EXPECT_NEAR(car.transform().position().z, handover.z + 1.2f, 1e-3f);
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast(handover + glm::vec3(0, 5, 1.2f), {0, -1, 0}, hit));
    EXPECT_EQ(hit.gameObject(), &car);
}

TEST_F(BodyTest, StepLengthChangesMidRun) {
    Rigidbody& rb = body("Runner", {0, 0, 0});
    rb.setVelocity({0, 0, 1});
    engine.time().setFixedDeltaTime(0.01f);
    steps(50);  // 0.5 s at 0.01
    EXPECT_NEAR(rb.position().z, 0.5f, 1e-4f);
    engine.time().setFixedDeltaTime(0.02f);
    steps(25);  // 0.5 s at 0.02
    EXPECT_NEAR(rb.position().z, 1.0f, 1e-4f);
    // The 0.05 s hold two steps of 0.02 s, which add 0.04. The last 0.01 s must not move the body
    // yet.
    engine.tick(0.05f);  // two steps and a remainder
    EXPECT_NEAR(rb.position().z, 1.04f, 1e-4f);
}

TEST_F(BodyTest, KinematicBodyMovesWhereItIsTold) {
    Rigidbody& lift = body("Lift", {0, 0, 0}, {.useGravity = false, .isKinematic = true});
    // There is a gap of 0.2 between the boxes. The lift travels 1.0, so it reaches the crate and
    // has to carry it along.
    Rigidbody& crate = body("Crate", {0, 0, 1.2f});
    steps(1);
    for (int i = 1; i <= 20; ++i) {
        lift.movePosition({0, 0, 0.05f * static_cast<float>(i)});
        steps(1);
    }
    EXPECT_NEAR(lift.position().z, 1.0f, 1e-5f);
    EXPECT_GT(crate.position().z, 1.6f) << "the kinematic body pushes";
    // Unlike movePosition, this shows in the transform without a step.
    lift.setPosition({5, 0, 0});
    EXPECT_NEAR(lift.transform().position().x, 5.0f, 1e-6f);
}

TEST_F(BodyTest, SleepAndWake) {
    box("Ground", {0, -1, 0}, {10, 1, 10});
    // The crate starts exactly on the ground, whose top is at -0.5, and 200 steps give it 4 s to
    // come to rest.
    Rigidbody& rb = body("Crate", {0, 0.0f, 0}, {.useGravity = true});
    steps(200);
    EXPECT_TRUE(rb.isSleeping());
    EXPECT_NEAR(rb.position().y, 0.0f, 0.05f) << "rests on the ground";
    rb.setVelocity({1, 0, 0});
    EXPECT_FALSE(rb.isSleeping());
    rb.sleep();
    EXPECT_TRUE(rb.isSleeping());
    rb.wakeUp();
    EXPECT_FALSE(rb.isSleeping());
    steps(200);
    ASSERT_TRUE(rb.isSleeping());
    engine.find("Ground")->setActive(false);  // the floor goes: the sleeper must fall
    steps(10);
    EXPECT_FALSE(rb.isSleeping());
    // Ten steps of free fall cover about 0.216, so there is little room for the body to wake late.
    EXPECT_LT(rb.position().y, -0.2f);
}

TEST_F(BodyTest, BadInputIsRefused) {
    Rigidbody& rb = body("Car", {0, 0, 0});
    rb.setVelocity({1, 0, 0});
    // One bad component refuses the whole vector: the earlier velocity stays and a line is logged.
    rb.setVelocity({NAN, 0, 0});
    EXPECT_EQ(rb.velocity(), glm::vec3(1, 0, 0));
    EXPECT_TRUE(logged("PHYSICS: velocity of 'Car'"));
    rb.setMass(0.0f);
    rb.setMass(-3.0f);
    EXPECT_EQ(rb.mass(), 1.0f);
    rb.setDrag(-1.0f);
    EXPECT_EQ(rb.drag(), 0.0f);
    auto& collider = *rb.gameObject().getComponent<BoxCollider>();
    // A zero on a single axis is enough to refuse the size, and the old one is kept.
    collider.setSize({1, 0, 1});
    EXPECT_EQ(collider.size(), glm::vec3(1.0f));
    EXPECT_TRUE(logged("PHYSICS: box size of 'Car'"));
    GameObject& o = engine.createObject("Odd");
    // A bad radius given at creation has no earlier value to keep, so the collider ends up with
    // 0.5.
    auto& sphere = o.addComponent<SphereCollider>(SphereColliderDef{.radius = -2.0f});
    EXPECT_EQ(sphere.radius(), 0.5f);
    steps(3);
    EXPECT_TRUE(std::isfinite(rb.position().x));
}

TEST_F(BodyTest, CollidersFollowWorldScaleAndBounds) {
    GameObject& big = box("Big", {0, 0, 0});
    big.transform().setLocalScale({2, 3, 4});
    auto& sphereObject = engine.createObject("Sphere");
    sphereObject.transform().setPosition({10, 0, 0});
    sphereObject.transform().setLocalScale({1, 3, 2});
    sphereObject.addComponent<SphereCollider>(SphereColliderDef{.radius = 1.0f, .center = {0, 1, 0}});
    const Bounds b = big.getComponent<BoxCollider>()->bounds();
    // Half the scaled box is 1, 1.5 and 2, so 1.4 on y lies inside and 1.6 outside.
    EXPECT_TRUE(b.contains({0.9f, 1.4f, 1.9f}));
    EXPECT_FALSE(b.contains({0.9f, 1.6f, 1.9f}));
    EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);
    EXPECT_NEAR(b.extents.z, 2.0f, 1e-4f);
    const Bounds s = sphereObject.getComponent<SphereCollider>()->bounds();
    // The centre offset of 1 is scaled by 3 on y. The radius uses the largest of 1, 3 and 2 so
    // that the shape stays a sphere.
    EXPECT_NEAR(s.center.y, 3.0f, 1e-4f) << "centre scales with the object";
    EXPECT_NEAR(s.extents.x, 3.0f, 1e-4f) << "radius takes the largest axis";
}

TEST_F(BodyTest, CapsuleAxesAndScale) {
    struct Case {
        int direction;
        glm::vec3 scale;
        float alongAxis;   // half the length along its axis
        float acrossAxis;  // radius
    };
    // The height includes the round ends, so 3.0 gives 1.5 to each side. Scale along the axis
    // changes the length only. Across it the larger of the two scales sets the radius: in the
    // fourth case x is scaled by 2, and the ray along y still finds 1.0.
    for (const Case c :
         {Case{0, {1, 1, 1}, 1.5f, 0.5f}, Case{1, {1, 1, 1}, 1.5f, 0.5f}, Case{2, {1, 1, 1}, 1.5f, 0.5f},
          Case{2, {2, 1, 1}, 1.5f, 1.0f}, Case{1, {1, 2, 1}, 3.0f, 0.5f}}) {
        SCOPED_TRACE(c.direction);
        GameObject& o = engine.createObject("Capsule");
        o.transform().setLocalScale(c.scale);
        o.addComponent<CapsuleCollider>(
            CapsuleColliderDef{.radius = 0.5f, .height = 3.0f, .direction = c.direction});
        glm::vec3 axis(0.0f);
        axis[c.direction] = 1.0f;
        const glm::vec3 side = c.direction == 1 ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        RaycastHit hit;
        // The ray starts 10 from the centre, so its hit distance is 10 less the half size on that
        // side.
        ASSERT_TRUE(physics.raycast(axis * 10.0f, -axis, hit));
        EXPECT_NEAR(hit.distance, 10.0f - c.alongAxis, 2e-3f);
        ASSERT_TRUE(physics.raycast(side * 10.0f, -side, hit));
        EXPECT_NEAR(hit.distance, 10.0f - c.acrossAxis, 2e-3f);
        o.destroy();
        steps(1);
    }
}

// Drops twelve balls at places drawn from the seed, pushes them for 200 frames and hashes where
// they end. Everything is built anew here, so nothing carries over from one run to the next.
uint64_t runRace(uint64_t seed) {
    Engine engine(EngineConfig{.seed = seed});
    Physics& physics = Physics::of(engine);
    GameObject& ground = engine.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>(BoxColliderDef{.size = {40, 1, 200}});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject& o = engine.createObject("Ball" + std::to_string(i));
        // Braces fix the order of the two draws, x before z. In a plain function call the order
        // would be left to the compiler.
        o.transform().setPosition({engine.random().range(-5.0f, 5.0f), 1.0f + static_cast<float>(i),
                                   engine.random().range(0.0f, 20.0f)});
        o.addComponent<SphereCollider>();
        bodies.push_back(&o.addComponent<Rigidbody>(RigidbodyDef{.drag = 0.1f}));
    }
    RaycastHit hit;
    for (int frame = 0; frame < 200; ++frame) {
        // The step length changes halfway, so the run covers that switch as well.
        if (frame == 100) engine.time().setFixedDeltaTime(0.01f);
        for (Rigidbody* rb : bodies) rb->addForce({0, 0, 20}, ForceMode::Force);
        physics.sphereCast(bodies[0]->position(), 0.4f, {0, 0, 1}, hit, 10.0f);
        // A frame of 1/60 s is not a whole number of steps, so the number of steps differs from
        // frame to frame and the remainder carried over has to repeat too.
        engine.tick(1.0f / 60.0f);
    }
    uint64_t h = 1469598103934665603ull;
    for (Rigidbody* rb : bodies) {
        const glm::vec3 p = rb->position();
        const glm::quat q = rb->rotation();
        const float values[7] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
        for (float v : values) {
            uint32_t bits;
            // Hashing the bits and not a rounded value means that the smallest difference in a
            // pose counts.
            std::memcpy(&bits, &v, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
    }
    return h;
}

TEST(PhysicsDeterminism, SameStartSameHash) {
    const uint64_t first = runRace(7);
    EXPECT_EQ(runRace(7), first);
    EXPECT_EQ(runRace(7), first);
    // Another seed must give another hash, or the equal ones above would prove nothing.
    EXPECT_NE(runRace(8), first);
}

}  // namespace
}  // namespace mr::test
