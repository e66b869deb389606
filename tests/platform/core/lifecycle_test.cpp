#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace mr;

namespace {
// Records every hook it receives into a shared log, tagged with its label.
struct Probe : Component {
    std::vector<std::string>* log = nullptr;
    std::string label;
    Probe(std::vector<std::string>* l, std::string n) : log(l), label(std::move(n)) {}
    void note(const char* what) { log->push_back(label + ":" + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};
}  // namespace

TEST(Lifecycle, OrderAcrossActivationChanges) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject& o = engine.createObject("A");
    o.addComponent<Probe>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    engine.tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update"}));

    log.clear();
    o.setActive(false);
    engine.tick(0.016f);
    o.setActive(true);
    engine.tick(0.016f);
    // awake and start happen once; enable/disable every time.
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "a:enable", "a:update"}));
}

TEST(Lifecycle, InactiveParentDefersAwakeUntilActive) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject& parent = engine.createObject("P");
    parent.setActive(false);
    GameObject& child = parent.createChild("C");
    child.addComponent<Probe>(&log, "c");
    engine.tick(0.016f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.setActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable"}));
}

TEST(Lifecycle, BuildScopeWiresBeforeAwake) {
    Engine engine;
    struct Reader : Component {
        int seenInAwake = -1;
        int value = 0;
        void awake() override { seenInAwake = value; }
    };
    Reader* r = nullptr;
    {
        Engine::BuildScope scope(engine);
        GameObject& o = engine.createObject("R");
        r = &o.addComponent<Reader>();
        r->value = 7;
        EXPECT_EQ(r->seenInAwake, -1);
    }
    EXPECT_EQ(r->seenInAwake, 7);
}

TEST(Lifecycle, DisabledComponentGetsNoUpdateAndNoStart) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject& o = engine.createObject("A");
    auto& p = o.addComponent<Probe>(&log, "a");
    p.setEnabled(false);
    log.clear();
    engine.tick(0.016f);
    EXPECT_TRUE(log.empty());
    p.setEnabled(true);
    engine.tick(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"a:enable", "a:start", "a:update"}));
}

namespace {
// Per-frame hooks reached in the ways a game class overrides them.
struct Logged : Component {
    std::vector<std::string>* log = nullptr;
    std::string label;
    void note(const char* what) { log->push_back(label + ":" + what); }
};
struct FixedOnly : Logged {
    void fixedUpdate() override { note("fixed"); }
};
struct Fading : Logged {
    void lateUpdate() override { note("late"); }
};
struct Fader : Fading {};  // the hook comes from its base
class Hidden : public Logged {
    void update() override { note("update"); }  // overridden out of sight
};
template <class T>
T& logged(GameObject& o, std::vector<std::string>& log, const char* label) {
    T& c = o.addComponent<T>();
    c.log = &log;
    c.label = label;
    return c;
}
}  // namespace

TEST(Lifecycle, FrameHooksReachEveryClassThatOverridesThemInTheOrderTheyWentLive) {
    std::vector<std::string> log;
    Engine engine;
    engine.time().setFixedDeltaTime(0.01f);
    GameObject& o = engine.createObject("A");
    logged<FixedOnly>(o, log, "f");
    auto& fader = logged<Fader>(o, log, "l");
    logged<Hidden>(o, log, "u");
    logged<Fading>(o, log, "m");
    engine.tick(0.015f);
    EXPECT_EQ(log, (std::vector<std::string>{"f:fixed", "u:update", "l:late", "m:late"}));

    // Going live again puts a component after those that stayed live.
    fader.setEnabled(false);
    fader.setEnabled(true);
    log.clear();
    engine.tick(0.015f);
    EXPECT_EQ(log, (std::vector<std::string>{"f:fixed", "f:fixed", "u:update", "m:late", "l:late"}));
    EXPECT_EQ(engine.liveComponentCount(), 4u);
}

TEST(Lifecycle, DestructionIsDeferredAndHandlesReadEmpty) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject& o = engine.createObject("A");
    GameObject& child = o.createChild("B");
    auto& p = o.addComponent<Probe>(&log, "a");
    child.addComponent<Probe>(&log, "b");
    Ref<GameObject> ref = o.ref();
    Ref<GameObject> childRef = child.ref();
    Ref<Probe> probeRef = p.ref<Probe>();
    engine.tick(0.016f);
    log.clear();

    o.destroy();
    EXPECT_TRUE(ref);  // still there until the frame ends
    engine.tick(0.016f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(engine.find("A"), nullptr);
    // The frame's update still ran, then disable and destroy at its end.
    EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update", "a:disable", "b:disable", "b:destroy",
                                             "a:destroy"}));
}

TEST(Lifecycle, DestroyingOneComponentKeepsTheObject) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject& o = engine.createObject("A");
    auto& p = o.addComponent<Probe>(&log, "a");
    Ref<Probe> r = p.ref<Probe>();
    p.destroy();
    engine.tick(0.016f);
    EXPECT_FALSE(r);
    EXPECT_EQ(o.getComponent<Probe>(), nullptr);
    EXPECT_NE(engine.find("A"), nullptr);
}

TEST(Lifecycle, FindByNamePathTagAndType) {
    Engine engine;
    GameObject& root = engine.createObject("Root");
    GameObject& a = root.createChild("A");
    GameObject& b = a.createChild("B");
    b.setTag("Cash");
    struct Marker : Component {};
    b.addComponent<Marker>();
    EXPECT_EQ(engine.find("B"), &b);
    EXPECT_EQ(engine.find("Root/A/B"), &b);
    EXPECT_EQ(root.find("A/B"), &b);
    EXPECT_EQ(engine.findWithTag("Cash"), &b);
    EXPECT_EQ(a.tag(), "Untagged");
    EXPECT_NE(engine.findObjectOfType<Marker>(), nullptr);
    a.setActive(false);
    // Inactive objects are invisible to the active-only searches but not to path lookups.
    EXPECT_EQ(engine.find("B"), nullptr);
    EXPECT_EQ(engine.findWithTag("Cash"), nullptr);
    EXPECT_EQ(engine.findObjectOfType<Marker>(), nullptr);
    EXPECT_NE(engine.findObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(root.find("A/B"), &b);
    EXPECT_EQ(b.path(), "Root/A/B");
}

TEST(Transform, ParentingAndWorldPose) {
    Engine engine;
    GameObject& parent = engine.createObject("P");
    GameObject& child = parent.createChild("C");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    child.transform().setLocalPosition({0, 0, 1});
    // +Z of a parent turned 90 degrees about Y points along +X.
    const glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    EXPECT_NEAR(child.transform().forward().x, 1.0f, 1e-4f);

    // Re-parenting with worldPositionStays keeps the world position.
    child.setParent(nullptr);
    EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-4f);
    EXPECT_NEAR(child.transform().localPosition().x, 11.0f, 1e-4f);
    EXPECT_NEAR(child.transform().eulerAngles().y, 90.0f, 1e-3f);

    // A cached world matrix follows later changes of the parent.
    child.setParent(&parent, false);
    child.transform().setLocalPosition({0, 0, 1});
    (void)child.transform().position();
    parent.transform().setPosition({0, 5, 0});
    EXPECT_NEAR(child.transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(child.transform().position().x, 1.0f, 1e-4f);
}

// Euler angles with zero parts skip those parts' sines: the turn must still be the full formula's,
// bit for bit (races replay from it), negative zeros included.
TEST(Transform, EulerAnglesTurnExactlyAsTheirThreeAxisTurns) {
    Engine engine;
    Transform& t = engine.createObject("T").transform();
    const glm::vec3 cases[] = {{0.0f, 137.5f, 0.0f},   {-0.0f, 137.5f, -0.0f}, {0.0f, -0.0f, 0.0f},
                               {12.0f, 0.0f, -7.0f},   {-0.0f, -90.0f, 0.0f},  {30.0f, 45.0f, 60.0f},
                               {0.0f, -212.25f, 0.0f}, {1e-4f, 90.0f, 0.0f}};
    for (const glm::vec3& d : cases) {
        const glm::vec3 r = glm::radians(d);
        const glm::quat full =
            glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                           glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
        t.setLocalEulerAngles(d);
        const glm::quat q = t.localRotation();
        EXPECT_EQ(std::memcmp(&q, &full, sizeof q), 0) << d.x << " " << d.y << " " << d.z;
    }
}

TEST(Transform, WorldPlacementFollowsEveryChangeOfTheParent) {
    Engine engine;
    GameObject& parent = engine.createObject("P");
    GameObject& child = parent.createChild("C");
    const glm::vec3 target{3.0f, 1.0f, -2.0f};
    struct Change {
        const char* what;
        std::function<void(Transform&)> apply;
    };
    const Change changes[] = {
        {"moved",
         [](Transform& t) {
             t.setPosition({10.0f, 0.0f, 4.0f});
         }},
        {"turned",
         [](Transform& t) {
             t.setEulerAngles({0.0f, 90.0f, 30.0f});
         }},
        {"grown",
         [](Transform& t) {
             t.setLocalScale({2.0f, 0.5f, 1.0f});
         }},
        {"moved locally",
         [](Transform& t) {
             t.setLocalPosition({-1.0f, 2.0f, 0.0f});
         }},
    };
    child.transform().setPosition(target);
    for (const Change& c : changes) {
        c.apply(parent.transform());
        // Each placement reads the parent as it is now, not as it was at the last placement.
        child.transform().setPosition(target);
        const glm::vec3 p = child.transform().position();
        EXPECT_NEAR(glm::distance(p, target), 0.0f, 1e-4f) << c.what;
        const glm::vec3 local = parent.transform().inverseTransformPoint(target);
        EXPECT_NEAR(glm::distance(local, child.transform().localPosition()), 0.0f, 1e-4f) << c.what;
    }
}
