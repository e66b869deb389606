/*
 * Ownership runs down the tree through shared pointers, while the links up to parent and scene are
 * plain pointers that own nothing. Adding a component builds it, stamps its type and hooks, then
 * attaches it, which brings in the engine's lifecycle. The component queries skip destroyed
 * components and search this object before moving down to children or up to parents.
 */
#pragma once
// A scene object: name, tag, layer, active flag, children, a transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace mr {

class Engine;
class Scene;

inline constexpr const char* kUntagged = "Untagged";

// Instances must be held by a shared_ptr, since ref() and setParent rely on shared_from_this.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Engine& engine() const { return engine_; }
    Scene* scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroyed() const { return destroyed_; }
    void destroy();

    GameObject* parent() const { return parent_; }
    // A reference to the live list: re-parenting or reordering a child during a loop over it
    // invalidates the iterators, so copy it first if the loop does either.
    const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
    GameObject* child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    size_t childCount() const { return children_.size(); }
    size_t siblingIndex() const;
    void setSiblingIndex(size_t index);
    void setAsLastSibling();
    void setAsFirstSibling();
    // Re-parents; nullptr makes it a root of its scene. worldPositionStays keeps the world pose.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    GameObject& createChild(std::string name);
    // A descendant by relative path "a/b/c"; inactive ones included.
    GameObject* find(std::string_view path) const;
    // Names joined by "/" from the scene root.
    std::string path() const;
    bool isChildOf(const GameObject& ancestor) const;

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    // Unlike the typed queries, this list can still hold components already marked destroyed.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    Ref<GameObject> ref() { return Ref<GameObject>(shared_from_this()); }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    void attachComponent(std::shared_ptr<Component> c);
    void updateActiveInHierarchy(bool parentActive);
    static void propagateActive(GameObject& o, bool parentActive, bool& changed);

    Engine& engine_;
    // Null until the object joins a scene. Re-parenting gives the whole moved subtree the new
    // parent's scene.
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::string name_;
    std::string tag_ = kUntagged;
    int layer_ = 0;
    // The object's own switch, which keeps its value while a parent is off, so switching the
    // parent back on restores each child's earlier state.
    bool activeSelf_ = true;
    // Derived from the parent's state, activeSelf_ and destroyed_, so change it through
    // propagateActive. It starts false so that the first activation registers as a change and
    // triggers a lifecycle pass.
    bool activeInHierarchy_ = false;
    // Once set, the object can no longer become active, and find passes over it.
    bool destroyed_ = false;
    Transform transform_;
    // The order is the sibling order that siblingIndex reports.
    std::vector<std::shared_ptr<GameObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

// The constructor of T runs before the component is attached, so it cannot reach its object yet;
// work that needs the owner belongs in a later hook.
template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    // Type and hooks must be set before attaching, because the engine syncs the component there
    // and files live components by the hooks they override.
    c->typeId_ = componentTypeId<T>();
    c->hooks_ = detail::componentHooks<T>();
    // Taken before the move empties c; the object itself lives on in components_.
    T& ref = *c;
    attachComponent(std::move(c));
    return ref;
}

// With several matches, the one added first wins.
template <class T>
T* GameObject::getComponent() const {
    for (auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = c->template as<T>()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->isDestroyed())
            if (auto* t = c->template as<T>()) out.push_back(t);
    return out;
}

// Searches depth first, so a match deep under the first child beats one directly on the second.
// Without includeInactive an inactive object cuts off its whole branch, since nothing below it can
// be active.
template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (auto& child : children_)
        for (T* t : child->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

// Starts at this object and ignores active state on the way up.
template <class T>
T* GameObject::getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

// The new pointer shares ownership with the component's own handle but points at its T part. It is
// null when the component is not a T or the handle is not set yet, as in a constructor.
template <class T>
Ref<T> Component::ref() {
    auto s = self_.lock();
    return Ref<T>(std::shared_ptr<T>(s, dynamic_cast<T*>(s.get())));
}

// A weak handle to any component.
template <class T>
Ref<T> refOf(T* c) {
    if (!c) return {};
    return c->template ref<T>();
}

}  // namespace mr
