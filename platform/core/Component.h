#pragma once
// Base of every behaviour attached to a scene object, with the engine's lifecycle hooks.
//
// Order: awake once when the object is first active in the hierarchy; onEnable / onDisable on every
// change of active-and-enabled; start once before the first fixedUpdate or update; update every
// frame; fixedUpdate every physics step; lateUpdate after all updates; onDestroy at the end of the
// frame in which the component or its object was destroyed (only if awake ran).

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Ref.h"
#include "platform/schedule/Routine.h"

namespace mr {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Collision;

// One id per component class: the address of a tag that exists once per type.
using ComponentTypeId = const void*;
template <class T>
inline constexpr char kComponentTypeTag = 0;
template <class T>
constexpr ComponentTypeId componentTypeId() {
    return &kComponentTypeTag<T>;
}

// The per-frame hooks a component class overrides; the engine's frame calls only those.
enum ComponentHook : int { kFixedUpdateHook, kUpdateHook, kLateUpdateHook, kHookCount };

class Component;

namespace detail {
// Whether T (or a base of it below Component) declares the hook; an inaccessible one counts as declared.
template <class T>
constexpr unsigned componentHooks() {
    unsigned hooks = 0;
    if constexpr (!requires {
                      { &T::fixedUpdate } -> std::same_as<void (Component::*)()>;
                  })
        hooks |= 1u << kFixedUpdateHook;
    if constexpr (!requires {
                      { &T::update } -> std::same_as<void (Component::*)()>;
                  })
        hooks |= 1u << kUpdateHook;
    if constexpr (!requires {
                      { &T::lateUpdate } -> std::same_as<void (Component::*)()>;
                  })
        hooks |= 1u << kLateUpdateHook;
    return hooks;
}
}  // namespace detail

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

    // The id of the class this component was added as (GameObject::addComponent).
    ComponentTypeId typeId() const { return typeId_; }
    // This component as a T (its own class or a base of it), else nullptr. The class's own id answers
    // at once; a base class is worked out once per pair of classes and thread, then remembered.
    template <class T>
    T* as();
    template <class T>
    const T* as() const;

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
    ComponentTypeId typeId_ = nullptr;
    bool enabled_ = true;
    bool lifecycleEnabled_ = false;  // onEnable called and not yet matched by onDisable
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    unsigned hooks_ = (1u << kHookCount) - 1;   // the hooks its class overrides (all when unknown)
    bool live_ = false;                         // in the engine's dispatch while active and enabled
    int liveIndex_[kHookCount] = {-1, -1, -1};  // slots in the engine's dispatch lists while live
};

namespace detail {
// Whether components of class `id` are T's, as found by one dynamic_cast per pair on this thread.
template <class T>
bool isComponentOf(const Component& c, ComponentTypeId id) {
    constexpr int kRemembered = 64;
    thread_local ComponentTypeId ids[kRemembered];
    thread_local bool answers[kRemembered];
    thread_local int count = 0;
    for (int i = 0; i < count; ++i)
        if (ids[i] == id) return answers[i];
    const bool yes = dynamic_cast<const T*>(&c) != nullptr;
    if (count < kRemembered) {
        ids[count] = id;
        answers[count] = yes;
        ++count;
    }
    return yes;
}
}  // namespace detail

template <class T>
const T* Component::as() const {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<const T*>(this);  // an interface beside Component: a cross-cast
    } else {
        if (typeId_ == componentTypeId<T>()) return static_cast<const T*>(this);
        if constexpr (std::is_final_v<T>) {
            return nullptr;
        } else {
            if (!typeId_) return dynamic_cast<const T*>(this);
            return detail::isComponentOf<T>(*this, typeId_) ? static_cast<const T*>(this) : nullptr;
        }
    }
}

template <class T>
T* Component::as() {
    return const_cast<T*>(static_cast<const Component*>(this)->as<T>());
}

}  // namespace mr
