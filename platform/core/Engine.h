#pragma once
// The engine context: owns time, input, scheduling, tweens, scenes and resources, runs the frame
// loop, and dispatches component lifecycle hooks. There is no global engine; tests make their own.
//
// One frame (tick): drain posted callbacks -> poll input -> fixed steps on scaled time
// (fixedUpdate, then systems' afterFixedStep: physics and its events) -> start -> update ->
// delayed operations, routines, tweens -> lateUpdate -> systems' render -> end-of-frame routines
// -> deferred destruction.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/time/Time.h"

namespace mr {

namespace detail {
// One per system class; its address is the class's id.
template <class T>
inline constexpr char kSystemTypeTag = 0;
}  // namespace detail

class Input;
class Scheduler;
class Dispatcher;
class TweenSystem;
class SceneManager;
class Scene;
class Resources;

// A subsystem plugged into the frame loop (physics, renderer, UI events, audio).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void beforeFixedStep() {}
    virtual void afterFixedStep() {}
    virtual void beforeUpdate() {}
    virtual void afterLateUpdate() {}
    virtual void render() {}
    virtual void endOfFrame() {}
};

struct Screen {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
    bool sleepTimeoutNever = false;
};

struct EngineConfig {
    uint64_t seed = 1;
    int screenWidth = 540;
    int screenHeight = 960;
    // Headless game runs: nothing is drawn, so the UI is laid out only for touches and when
    // someone asks (the automation driver's taps, UiSystem::layout); see UiSystem.
    bool uiOnDemand = false;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return *input_; }
    Random& random() { return random_; }
    Scheduler& scheduler() { return *scheduler_; }
    Dispatcher& dispatcher() { return *dispatcher_; }
    TweenSystem& tweens() { return *tweens_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    Screen& screen() { return screen_; }
    const EngineConfig& config() const { return config_; }

    // Runs one frame that lasted realSeconds of unscaled time.
    void tick(float realSeconds);
    // Runs frames of 1/60 s until seconds of unscaled time have passed.
    void advance(float seconds, float frameSeconds = 1.0f / 60.0f);
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // A root object in the active scene, or a child of parent.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    void destroy(GameObject& object);
    void destroy(Component& component);

    // Active objects only, like the usual engine: a bare name or a path "Root/Child".
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    // Every object with that name, active or not, across loaded scenes.
    std::vector<GameObject*> findAllNamed(std::string_view name) const;
    // Visits every object of every loaded scene, depth first; stop by returning false.
    void forEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive = true) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    template <class T, class... Args>
    T& addSystem(Args&&... args);
    template <class T>
    T* system() const;

    // While one exists, awake and onEnable wait: builders wire references first, as a loaded scene
    // would have them, and every object of the build wakes when the last scope closes.
    class BuildScope {
    public:
        explicit BuildScope(Engine& e) : engine_(e) { ++engine_.buildDepth_; }
        ~BuildScope() { engine_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& engine_;
    };
    bool building() const { return buildDepth_ > 0; }

    size_t liveComponentCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;
    friend class Scene;

    void syncLifecycle(GameObject& root);
    void syncComponent(Component& c);
    void addLive(Component& c);
    void removeLive(Component& c);
    void endBuild();
    void runFixedSteps();
    void runStarts();
    void destroyPending();
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void compactLive();

    Time time_;
    Random random_;
    Screen screen_;
    EngineConfig config_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<TweenSystem> tweens_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Resources> resources_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    // By the address of a tag per system class: hashing type names cost more than a race's logic.
    std::vector<std::pair<const void*, EngineSystem*>> systemByType_;

    // Per frame hook, the live components whose class overrides it, in the order they went live.
    std::vector<Component*> live_[kHookCount];
    size_t liveCount_ = 0;
    bool liveHoles_ = false;
    int dispatchDepth_ = 0;
    std::vector<Ref<Component>> startQueue_;
    bool startsPending_ = false;  // something joined the queue since the last pass
    std::vector<Ref<GameObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> buildPending_;
    bool quitRequested_ = false;
};

template <class T>
T* Engine::findObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return true;
            found = o.getComponent<T>();
            return found == nullptr;
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> Engine::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    forEachObject(
        [&](GameObject& o) {
            if (!includeInactive && !o.activeInHierarchy()) return true;
            for (T* t : o.getComponents<T>()) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

template <class T, class... Args>
T& Engine::addSystem(Args&&... args) {
    auto sys = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *sys;
    const void* id = &detail::kSystemTypeTag<T>;
    auto it = std::find_if(systemByType_.begin(), systemByType_.end(),
                           [&](const auto& e) { return e.first == id; });
    if (it != systemByType_.end())
        it->second = sys.get();
    else
        systemByType_.emplace_back(id, sys.get());
    systems_.push_back(std::move(sys));
    return ref;
}

template <class T>
T* Engine::system() const {
    const void* id = &detail::kSystemTypeTag<T>;
    for (const auto& [type, sys] : systemByType_)
        if (type == id) return static_cast<T*>(sys);
    return nullptr;
}

}  // namespace mr
