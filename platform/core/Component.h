#pragma once
// Base of every behaviour attached to a scene object, with the engine's lifecycle hooks.
//
// Order: awake once when the object is first active in the hierarchy; onEnable / onDisable on every
// change of active-and-enabled; start once before the first fixedUpdate or update; update every
// frame; fixedUpdate every physics step; lateUpdate after all updates; onDestroy at the end of the
// frame in which the component or its object was destroyed (only if awake ran).

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "platform/schedule/Routine.h"

namespace mr {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return lifecycleEnabled_; }
    bool isDestroyed() const { return destroyed_; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

    template <class T>
    T* getComponent() const;
    template <class T>
    Ref<T> ref();

    // Timed routines: started at once, run until their first wait, stopped when this component is
    // disabled, its object deactivated, or destroyed. Write routines as member functions (or free
    // functions taking values), never as capturing lambdas: the lambda would die before the routine.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Delayed operations by name; they run on scaled time unless asked otherwise and die with the
    // component (not with deactivation, as in the usual engine).
    void invoke(const std::string& name, float delaySeconds, std::function<void()> fn, bool unscaled = false);
    void invokeRepeating(const std::string& name, float delaySeconds, float rateSeconds,
                         std::function<void()> fn, bool unscaled = false);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

    // Queues the component for destruction at the end of the frame.
    void destroy();

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    std::weak_ptr<Component> self_;
    bool enabled_ = true;
    bool lifecycleEnabled_ = false;  // onEnable called and not yet matched by onDisable
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    int liveIndex_ = -1;  // slot in the engine's dispatch list while active and enabled
};

}  // namespace mr
