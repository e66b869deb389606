/*
 * Keeps the object tree consistent as objects move, switch on or off and gain components. Tree
 * edits change the links and flags first and only then let the engine run lifecycle work, so hooks
 * meet a settled hierarchy. Active state flows from parent to child, and an object outside a scene
 * with no parent counts as inactive.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

namespace mr {

GameObject::GameObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        MR_LOG_WARN("CORE: layer %d of '%s' is outside 0..31; kept %d", layer, name_.c_str(), layer_);
        return;
    }
    layer_ = layer;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : scene_ != nullptr);
}

void GameObject::updateActiveInHierarchy(bool parentActive) {
    bool changed = false;
    propagateActive(*this, parentActive, changed);
    // One lifecycle pass over the subtree, after every flag is settled.
    if (changed) engine_.syncLifecycle(*this);
}

// Stops where a flag does not change, since everything below depends only on that flag. Switching
// off a parent therefore skips a child that was already off, along with its whole subtree.
void GameObject::propagateActive(GameObject& o, bool parentActive, bool& changed) {
    const bool now = parentActive && o.activeSelf_ && !o.destroyed_;
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    changed = true;
    for (auto& child : o.children_) propagateActive(*child, now, changed);
}

void GameObject::destroy() {
    engine_.destroy(*this);
}

// The owner and the self handle are set before the engine sees the component, because a hook run
// during the sync may ask for its object or a handle to itself.
void GameObject::attachComponent(std::shared_ptr<Component> c) {
    c->owner_ = this;
    c->self_ = c;
    components_.push_back(c);
    engine_.syncComponent(*c);
}

size_t GameObject::siblingIndex() const {
    // An object with neither parent nor scene searches its own children, does not find itself
    // there and reports 0.
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::setSiblingIndex(size_t index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
    if (it == list.end()) return;
    // This copy keeps the object alive while it is out of the list.
    auto self = *it;
    list.erase(it);
    // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C].
    // Clamping also lets SIZE_MAX mean the end.
    index = std::min(index, list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), self);
}

void GameObject::setAsLastSibling() {
    setSiblingIndex(SIZE_MAX);
}
void GameObject::setAsFirstSibling() {
    setSiblingIndex(0);
}

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so making an object its own parent is refused as
    // well as making a cycle.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            MR_LOG_WARN("CORE: '%s' cannot become a child of its own descendant", name_.c_str());
            return;
        }
    // The world pose depends on the old parent chain, so it must be read before the links change.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    // Holds ownership between leaving the old list and joining the new one; without it the erase
    // could free this object.
    std::shared_ptr<GameObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
        self = *it;
        list.erase(it);
    } else if (scene_) {
        self = scene_->removeRoot(*this);
    } else {
        self = shared_from_this();
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(self);
        // Descendants follow their new root's scene.
        std::function<void(GameObject&, Scene*)> setScene = [&](GameObject& o, Scene* s) {
            o.scene_ = s;
            for (auto& c : o.children_) setScene(*c, s);
        };
        setScene(*this, newParent->scene_);
    } else {
        // An object that never had a scene becomes a root of the active one.
        Scene* target = scene_ ? scene_ : engine_.scenes().activeScene();
        target->addRoot(self);
    }
    transform_.markDirty();
    if (worldPositionStays) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        const glm::vec3 parentScale = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
        // Local scale is the world scale divided by the parent's, so 2 under a parent of 4 becomes
        // 0.5. The floor avoids dividing by zero.
        transform_.setLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    // Comes last so that lifecycle hooks run with the new parent, scene and pose in place.
    updateActiveInHierarchy(newParent ? newParent->activeInHierarchy_ : true);
}

GameObject& GameObject::createChild(std::string name) {
    return engine_.createObject(std::move(name), this);
}

// Takes one name per pass: "a/b" finds child "a", then looks for "b" below it. The first live
// match is final, so a second sibling named "a" is not tried when the first lacks "b". An empty
// path returns this object.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : node->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

// An object counts as a child of itself, because the walk starts here.
bool GameObject::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

}  // namespace mr
