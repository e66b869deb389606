/*
 * Steps small physics scenes and checks which trigger and collision hooks reach which objects, how
 * often and in what order. The tests place boxes and bodies through the fixture, attach a Recorder
 * to one or both sides of a contact, set velocities, run a number of fixed steps and then read the
 * Recorder's counters and log. Later tests change the world in the middle of a contact, by
 * deactivating, destroying, switching trigger to solid or loading a scene from inside a hook, and
 * check that enters and exits still pair up.
 */
#include <algorithm>

#include "PhysicsTestWorld.h"
#include "platform/scene/SceneManager.h"

namespace mr::test {
namespace {

// Counts the hooks its object receives.
struct Recorder : Component {
    int enters = 0, stays = 0, exits = 0, collisions = 0;
    // One list for triggers and collisions, so it also shows their relative order. Names are
    // stored as strings and stay readable after the other object is destroyed.
    std::vector<std::string> seen;  // "enter Name", "exit Name", "hit Name"
    Collision last;
    void onTriggerEnter(Collider& c) override {
        ++enters;
        seen.push_back("enter " + c.gameObject().name());
    }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider& c) override {
        ++exits;
        seen.push_back("exit " + c.gameObject().name());
    }
    void onCollisionEnter(const Collision& c) override {
        ++collisions;
        seen.push_back("hit " + c.gameObject->name());
        // Copied so that a test can inspect it after the hook has returned. The gameObject and
        // rigidbody inside are still pointers, so read them only while those objects exist.
        last = c;
    }
};

// A cash pickup: switches itself off when something enters.
struct Pickup : Recorder {
    void onTriggerEnter(Collider& c) override {
        // The enter is logged before the switch-off, because deactivating sends the exit at once
        // and the log would otherwise read exit first.
        Recorder::onTriggerEnter(c);
        gameObject().setActive(false);
    }
};

using EventTest = PhysicsTestWorld;

TEST_F(EventTest, TriggerEntersOnceStaysAndExits) {
    Recorder& zone = box("Finish", {0, 0, 5}, {4, 4, 1}, true).addComponent<Recorder>();
    zone.gameObject().setTag("FinishA");
    Rigidbody& racer = body("Racer", {0, 0, 0});
    Recorder& seen = racer.gameObject().addComponent<Recorder>();
    racer.setVelocity({0, 0, 10});  // 0.2 m a step; inside the zone for about 7 steps
    steps(40);
    EXPECT_EQ(zone.enters, 1);
    EXPECT_EQ(zone.exits, 1);
    EXPECT_GE(zone.stays, 5);
    EXPECT_EQ(zone.seen, (std::vector<std::string>{"enter Racer", "exit Racer"}));
    // Both sides are told, and each one gets the other's name.
    EXPECT_EQ(seen.seen, (std::vector<std::string>{"enter Finish", "exit Finish"}));
    EXPECT_EQ(seen.collisions, 0);
    // 40 steps of 0.2 m give 8.0, the full distance, so the trigger took no speed away.
    EXPECT_NEAR(racer.position().z, 8.0f, 1e-3f) << "a trigger does not stop the body";
}

TEST_F(EventTest, StaticTriggerAndStaticColliderNeedABody) {
    Recorder& zone = box("Zone", {0, 0, 0}, {2, 2, 2}, true).addComponent<Recorder>();
    // The two boxes overlap completely, but neither has a Rigidbody, and such a pair raises no
    // events.
    box("Ground", {0, 0, 0}, {1, 1, 1});
    steps(3);
    EXPECT_EQ(zone.enters, 0);
}

TEST_F(EventTest, DeactivationInsideATriggerExitsAndReentryEnters) {
    Recorder& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true).addComponent<Recorder>();
    Rigidbody& racer = body("Racer", {0, 0, 0});
    steps(2);
    ASSERT_EQ(zone.enters, 1);
    // No step runs before the next check, so the exit has to come from within setActive itself.
    // The three steps that follow must not send it a second time.
    racer.gameObject().setActive(false);
    EXPECT_EQ(zone.exits, 1) << "leaving the world ends the contact at once";
    steps(3);
    EXPECT_EQ(zone.exits, 1);
    racer.gameObject().setActive(true);
    steps(2);
    EXPECT_EQ(zone.enters, 2);
    racer.gameObject().destroy();
    steps(1);
    EXPECT_EQ(zone.exits, 2);
    // The name is read from the collider passed to the exit hook, so the destroyed racer must
    // still be readable when that hook runs.
    EXPECT_EQ(zone.seen.back(), "exit Racer");
}

TEST_F(EventTest, PickupThatSwitchesItselfOffStillReachesTheRacer) {
    GameObject& cash = box("Cash", {0, 0, 3}, {1, 1, 1}, true);
    cash.setTag("Cash");
    Pickup& pickup = cash.addComponent<Pickup>();
    Rigidbody& racer = body("Racer", {0, 0, 0});
    Recorder& seen = racer.gameObject().addComponent<Recorder>();
    racer.setVelocity({0, 0, 10});
    // The pickup goes inactive inside its own enter hook, while events of the same contact may
    // still be waiting for the racer. The racer must get its enter all the same, and then the exit
    // caused by the switch-off.
    steps(30);
    EXPECT_FALSE(cash.activeSelf());
    EXPECT_EQ(pickup.enters, 1);
    EXPECT_EQ(seen.seen, (std::vector<std::string>{"enter Cash", "exit Cash"}))
        << "enter before exit, once each";
}

// The finish loads the next scene at once: everything of this step's batch is freed under it.
struct SceneLoader : Component {
    // The old scene goes away during this call, this component included, so nothing that uses the
    // object may follow it.
    void onTriggerEnter(Collider&) override { engine().scenes().loadScene("Next"); }
};

TEST_F(EventTest, HookThatLoadsASceneAtOnceEndsTheBatchSafely) {
    engine.scenes().registerScene("Next", [](Scene& scene) { scene.createObject("Results"); });
    box("Finish", {0, 0, 0}, {8, 2, 2}, true).addComponent<SceneLoader>();
    box("Cash", {0, 0, 0}, {8, 2, 2}, true);
    // The racers stand at x -3, -1, 1 and 3, all within the 8 wide triggers that reach from -4 to
    // 4. With two triggers that makes eight pairs starting together, so events are still queued
    // when the first one loads the scene.
    for (int i = 0; i < 4; ++i)
        body("Racer" + std::to_string(i), {-3.0f + 2.0f * static_cast<float>(i), 0, 0});
    steps(2);
    EXPECT_EQ(engine.find("Finish"), nullptr);
    EXPECT_NE(engine.find("Results"), nullptr);
    EXPECT_EQ(physics.colliderCount(), 0u);
    // Stepping on after the change would bring out contacts still pointing at freed colliders.
    steps(2);
}

TEST_F(EventTest, CollisionEnterNamesTheTaggedObjectOnce) {
    box("Obstacle", {0, 0, 3}, {4, 4, 1}).setTag("Obstacle");
    Rigidbody& racer = body("Racer", {0, 0, 0});
    Recorder& seen = racer.gameObject().addComponent<Recorder>();
    for (int i = 0; i < 30; ++i) {
        // The contact takes the speed away, so it is set again before each step. Contact then
        // lasts over many steps, yet only its beginning may be reported.
        racer.setVelocity({0, 0, 5});  // keeps pushing into the obstacle, as the racers do
        steps(1);
    }
    ASSERT_EQ(seen.collisions, 1);
    EXPECT_EQ(seen.last.gameObject->tag(), "Obstacle");
    EXPECT_EQ(seen.last.rigidbody, nullptr);
    // The velocity is that of the other object as seen by the receiver: 0 for the obstacle minus 5
    // for the racer gives -5.
    EXPECT_NEAR(seen.last.relativeVelocity.z, -5.0f, 0.2f);
    ASSERT_FALSE(seen.last.contacts.empty());
    EXPECT_NEAR(seen.last.contacts[0].normal.z, -1.0f, 1e-3f) << "normals point towards the receiver";
    // The obstacle's near face is at z 2.5 and the racer reaches 0.5 ahead of its centre, so it
    // stops near 2.0.
    EXPECT_LT(racer.position().z, 2.05f) << "a solid stops the body";
}

TEST_F(EventTest, RunningOverGroundTouchesItOnce) {
    box("Ground", {0, -0.5f, 0}, {200, 1, 4}).setTag("StairSlope");
    // The steps are centred at x 4, 10, 16 and 22 and rise 0.1 above the ground, whose top is at y
    // 0. The gaps between them are 4 long, so the runner comes back down before the next one.
    for (int i = 0; i < 4; ++i) box("Step", {4.0f + 6.0f * static_cast<float>(i), 0.05f, 0}, {2, 0.1f, 4});
    GameObject& human = engine.createObject("Runner");
    human.transform().setPosition({0, 0.8f, 0});
    human.addComponent<CapsuleCollider>(CapsuleColliderDef{.radius = 0.4f, .height = 1.6f, .friction = 0.0f});
    Rigidbody& runner = human.addComponent<Rigidbody>(RigidbodyDef{.constraints = FreezeRotation});
    Recorder& seen = human.addComponent<Recorder>();
    for (int i = 0; i < 300; ++i) {
        // Only the forward speed is forced. The vertical speed is passed through, so gravity and
        // the push up a step keep working.
        runner.setVelocity({6, runner.velocity().y, 0});
        steps(1);
    }
    EXPECT_GT(runner.position().x, 25.0f);
    const auto groundHits = std::count(seen.seen.begin(), seen.seen.end(), "hit Ground");
    const auto stepHits = std::count(seen.seen.begin(), seen.seen.end(), "hit Step");
    EXPECT_EQ(stepHits, 4) << "one per step climbed";
    // Four steps give 1 + 4 = 5 ground hits. More would mean that contact is lost and found again
    // while running on the flat.
    EXPECT_EQ(groundHits, 1 + stepHits) << "once at the start and once back down from each step, no flicker";
}

TEST_F(EventTest, CollisionReachesTheBodyObjectFromAChildCollider) {
    GameObject& ball = engine.createObject("Ball");
    ball.setTag("Ball");
    ball.transform().setPosition({0, 0, 3});
    ball.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
    ball.createChild("Shell").addComponent<SphereCollider>();
    Recorder& shell = ball.child(0)->addComponent<Recorder>();
    Recorder& root = ball.addComponent<Recorder>();
    Rigidbody& racer = body("Racer", {0, 0, 0});
    Recorder& seen = racer.gameObject().addComponent<Recorder>();
    racer.setVelocity({0, 0, 10});
    steps(20);
    EXPECT_EQ(seen.collisions, 1);
    // The collision names the object that holds the collider, while its rigidbody leads to the
    // parent that owns the body. Both of those objects get the hook, once each.
    EXPECT_EQ(seen.last.gameObject->name(), "Shell");
    ASSERT_NE(seen.last.rigidbody, nullptr);
    EXPECT_EQ(&seen.last.rigidbody->gameObject(), &ball);
    EXPECT_EQ(shell.collisions, 1);
    EXPECT_EQ(root.collisions, 1);
    EXPECT_GT(ball.getComponent<Rigidbody>()->velocity().z, 1.0f) << "the ball was pushed";
}

TEST_F(EventTest, SwitchingTriggerAndSolid) {
    GameObject& bridge = box("Bridge", {0, 0, 3}, {4, 4, 1});
    Recorder& bridgeSeen = bridge.addComponent<Recorder>();
    auto& collider = *bridge.getComponent<BoxCollider>();
    collider.setIsTrigger(true);  // this racer passes through
    Rigidbody& racer = body("Racer", {0, 0, 0});
    racer.setVelocity({0, 0, 10});
    steps(30);
    // 30 steps of 0.2 m bring the racer to about z 6, well clear of the bridge, so the overlap has
    // ended before the collider turns solid.
    EXPECT_GT(racer.position().z, 5.0f);
    EXPECT_EQ(bridgeSeen.seen, (std::vector<std::string>{"enter Racer", "exit Racer"}));

    collider.setIsTrigger(false);  // and now it blocks
    racer.setPosition({0, 0, 0});
    racer.setVelocity({0, 0, 10});
    steps(30);
    EXPECT_LT(racer.position().z, 2.05f);
    EXPECT_EQ(bridgeSeen.collisions, 1);
}

TEST_F(EventTest, SwitchWhileInsideEndsTheOverlap) {
    GameObject& zone = box("Zone", {0, 0, 0}, {4, 4, 4}, true);
    Recorder& seen = zone.addComponent<Recorder>();
    GameObject& crate = engine.createObject("Crate");
    crate.addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
    Recorder& crateSeen = crate.addComponent<Recorder>();
    auto& hull = crate.createChild("Hull").addComponent<BoxCollider>();
    steps(2);
    ASSERT_EQ(seen.enters, 1);
    ASSERT_EQ(crateSeen.enters, 1) << "the body's object hears about its child collider";
    // Disabling the collider ends the overlap inside the call, as the checks come before another
    // step. The trigger switch further down is checked only after a step.
    hull.setEnabled(false);
    EXPECT_EQ(seen.exits, 1);
    EXPECT_EQ(crateSeen.exits, 1);
    hull.setEnabled(true);
    steps(2);
    EXPECT_EQ(seen.enters, 2);
    zone.getComponent<BoxCollider>()->setIsTrigger(false);  // no longer a trigger: the overlap ends
    steps(1);
    EXPECT_EQ(seen.exits, 2);
    EXPECT_EQ(crateSeen.exits, 2);
}

TEST_F(EventTest, LayerMatrixLetsPairsPassThrough) {
    constexpr int kRacers = 9;
    physics.ignoreLayerCollision(kRacers, kRacers);
    EXPECT_TRUE(physics.getIgnoreLayerCollision(kRacers, kRacers));
    Rigidbody& a = body("A", {0, 0, 0});
    Rigidbody& b = body("B", {0, 0, 3});
    // The layers change after the colliders were created, so the new layer must also count for
    // colliders already in the world.
    a.gameObject().setLayer(kRacers);
    b.gameObject().setLayer(kRacers);
    Recorder& seen = a.gameObject().addComponent<Recorder>();
    a.setVelocity({0, 0, 10});
    steps(30);
    EXPECT_EQ(seen.collisions, 0);
    // If the pair collided, A would be held up at about z 2, where its front meets B.
    EXPECT_GT(a.position().z, 5.0f);
}

}  // namespace
}  // namespace mr::test
