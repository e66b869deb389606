/*
 * Keeps one scene's list of root objects and stamps the scene pointer on whole object trees as
 * they enter it. New and moved objects both come in through addRoot. removeRoot hands the owning
 * pointer back, so a tree can go to another scene without being destroyed.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace mr {

Scene::~Scene() = default;

GameObject& Scene::createObject(std::string name) {
    auto object = std::make_shared<GameObject>(engine_, std::move(name));
    GameObject& ref = *object;
    addRoot(object);
    ref.updateActiveInHierarchy(true);
    return ref;
}

GameObject* Scene::find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& r : roots_) {
        // Root names may repeat: for "A/B", a root "A" without a child "B" is passed over and the
        // next "A" is tried.
        if (r->isDestroyed() || r->name() != rootName) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* found = r->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::addRoot(std::shared_ptr<GameObject> object, size_t index) {
    std::function<void(GameObject&)> setScene = [&](GameObject& o) {
        o.scene_ = this;
        for (auto& c : o.children_) setScene(*c);
    };
    setScene(*object);
    object->parent_ = nullptr;
    if (index >= roots_.size())
        roots_.push_back(std::move(object));
    else
        roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
}

// The removed tree keeps its old scene pointer until addRoot sets a new one.
std::shared_ptr<GameObject> Scene::removeRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto self = *it;
    roots_.erase(it);
    return self;
}

}  // namespace mr
