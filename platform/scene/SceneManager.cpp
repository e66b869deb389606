/*
 * Owns the loaded scenes plus one persistent scene, and builds new ones by running registered
 * builder functions. Immediate and queued loads both end in build, which unloads old scenes in
 * single mode, applies a requested layout, runs the builder and then tells the listeners. Queued
 * work waits in pending_ until update moves it on. Scenes are torn down through unloadNow, which
 * has the engine destroy their roots.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mr {

// An empty "Untitled" scene is active from the start, so objects have a scene to go to before the
// first load.
SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    persistent_ = std::make_unique<Scene>(engine, "DontDestroyOnLoad");
    scenes_.push_back(std::make_unique<Scene>(engine, "Untitled"));
    active_ = scenes_.back().get();
}

// Teardown calls into the engine, so the engine must still be usable when the manager is
// destroyed. The persistent scene goes last.
SceneManager::~SceneManager() {
    for (auto& s : scenes_) unloadNow(*s);
    unloadNow(*persistent_);
}

void SceneManager::registerScene(const std::string& name, SceneBuilder builder) {
    for (auto& [n, b] : builders_)
        if (n == name) {
            // Registering a known name again replaces its builder; scenes already built are not
            // touched.
            b = std::move(builder);
            return;
        }
    builders_.emplace_back(name, std::move(builder));
}

bool SceneManager::hasScene(const std::string& name) const {
    return std::any_of(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
}

void SceneManager::registerLayout(const std::string& scene, const std::string& layout) {
    for (auto& [n, list] : layouts_)
        if (n == scene) {
            if (std::find(list.begin(), list.end(), layout) == list.end()) list.push_back(layout);
            return;
        }
    layouts_.emplace_back(scene, std::vector<std::string>{layout});
}

const std::vector<std::string>& SceneManager::layoutsOf(const std::string& scene) const {
    static const std::vector<std::string> none;
    for (auto& [n, list] : layouts_)
        if (n == scene) return list;
    return none;
}

bool SceneManager::requestLayout(const std::string& scene, const std::string& layout) {
    const auto& known = layoutsOf(scene);
    // The empty layout stands for the builder's first one, so it is accepted without being
    // registered.
    if (!layout.empty() && std::find(known.begin(), known.end(), layout) == known.end()) {
        MR_LOG_ERROR("SCENE: '%s' has no layout '%s'; register it with registerLayout", scene.c_str(),
                     layout.c_str());
        return false;
    }
    // One request is kept per scene, so a later request replaces an earlier one that no load has
    // used yet.
    std::erase_if(requestedLayouts_, [&](auto& p) { return p.first == scene; });
    requestedLayouts_.emplace_back(scene, layout);
    return true;
}

Scene* SceneManager::build(const std::string& name, LoadSceneMode mode) {
    auto it = std::find_if(builders_.begin(), builders_.end(), [&](auto& p) { return p.first == name; });
    // The name is checked before anything is unloaded, so a failed single load leaves the current
    // scenes in place.
    if (it == builders_.end()) {
        MR_LOG_ERROR("SCENE: no scene named '%s' is registered", name.c_str());
        return nullptr;
    }
    if (mode == LoadSceneMode::Single) {
        // Unload after building would keep two copies alive; the usual engine unloads first.
        auto old = std::move(scenes_);
        scenes_.clear();
        // Anything made while the old scenes tear down lands somewhere safe.
        active_ = persistent_.get();
        // The old scenes are already out of scenes_ here, so code run by their teardown no longer
        // finds them by name. They stay allocated until this block ends.
        for (auto& s : old) unloadNow(*s);
    }
    scenes_.push_back(std::make_unique<Scene>(engine_, name));
    // Scenes are held by pointer, so this address stays valid when a builder adds further scenes
    // and the vector grows.
    Scene* scene = scenes_.back().get();
    // A requested layout is used once: the next load of the scene is its first layout again.
    for (auto r = requestedLayouts_.begin(); r != requestedLayouts_.end(); ++r)
        if (r->first == name) {
            scene->layout_ = r->second;
            requestedLayouts_.erase(r);
            break;
        }
    Scene* previousActive = active_;
    // Objects a builder creates without a parent go into the scene being built.
    active_ = scene;
    {
        Engine::BuildScope scope(engine_);
        SceneBuilder builder = it->second;  // a builder may register scenes itself
        builder(*scene);
    }
    // An additive load only borrows the active slot while its builder runs; a single load keeps
    // the new scene active.
    if (mode == LoadSceneMode::Additive && previousActive) active_ = previousActive;
    // Iterating over a copy lets a listener add or remove listeners. One removed during this round
    // is still called in it.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(*scene, mode);
    return scene;
}

Scene* SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
    return build(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // An unknown name gives an operation that is finished before the caller receives it. Its
    // completed callback does not fire, so callers should look at isDone or failed first.
    if (!hasScene(name)) {
        MR_LOG_ERROR("SCENE: no scene named '%s' is registered", name.c_str());
        op->failed = true;
        op->isDone = true;
        op->progress = 1.0f;
        return op;
    }
    pending_.push_back(Pending{name, mode, op});
    return op;
}

bool SceneManager::unloadScene(const std::string& name) {
    // Takes the first scene with this name when several copies were loaded additively. The
    // persistent scene is not in scenes_, so it cannot be unloaded this way.
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s->name() == name; });
    if (it == scenes_.end()) return false;
    std::unique_ptr<Scene> doomed = std::move(*it);
    scenes_.erase(it);
    unloadNow(*doomed);
    // doomed still owns the scene here, so its address cannot have been reused by a newer scene
    // when it is compared with active_.
    if (active_ == doomed.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    // Unloading the last scene puts an empty one in its place, so active_ is not left null.
    if (!active_) {
        scenes_.push_back(std::make_unique<Scene>(engine_, "Untitled"));
        active_ = scenes_.back().get();
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // The mode is only a filler, since update handles unload entries before it looks at the mode.
    pending_.push_back(Pending{name, LoadSceneMode::Additive, op, true});
    return op;
}

void SceneManager::unloadNow(Scene& scene) {
    // Destroying an object may change the scene's root list, so the loop walks a copy, which also
    // keeps the roots alive until it ends.
    auto roots = scene.roots_;
    for (auto& r : roots) engine_.destroyNow(*r);
    scene.roots_.clear();
}

bool SceneManager::setActiveScene(Scene* scene) {
    // Only scenes in scenes_ qualify, so null, unloaded scenes and the persistent scene are
    // refused.
    if (!scene || std::none_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == scene; }))
        return false;
    active_ = scene;
    return true;
}

Scene* SceneManager::getSceneByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s->name() == name) return s.get();
    // The persistent scene is compared last, so a loaded scene with the same name hides it.
    if (name == persistent_->name()) return persistent_.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_) out.push_back(s.get());
    return out;
}

std::vector<Scene*> SceneManager::allScenes() const {
    std::vector<Scene*> out = loadedScenes();
    out.push_back(persistent_.get());
    return out;
}

// Any object in a tree may be passed: the walk climbs to its root, and the whole tree moves along
// with it.
void SceneManager::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    if (root->scene() == persistent_.get()) return;
    // removeRoot gives up the old scene's ownership and returns it. A root that is in no scene
    // supplies its own shared pointer instead.
    std::shared_ptr<GameObject> self =
        root->scene() ? root->scene()->removeRoot(*root) : root->shared_from_this();
    persistent_->addRoot(self);
}

int SceneManager::addSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn) {
    listeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void SceneManager::removeSceneLoadedListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

void SceneManager::update() {
    // One step of each pending operation per frame, so a loading bar can move.
    auto batch = std::move(pending_);
    // Builders and callbacks run below may queue more operations. Those land in the emptied
    // pending_ and do not disturb the loop.
    pending_.clear();
    std::vector<Pending> keep;
    for (auto& p : batch) {
        AsyncOperation& op = *p.op;
        if (p.unload) {
            unloadScene(p.name);
            op.progress = 1.0f;
            op.isDone = true;
            if (op.completed) op.completed(op);
            continue;
        }
        // Progress reads 0.3, 0.6 and 0.9 after the first three updates, and the fourth builds the
        // scene if activation is allowed.
        if (op.progress < 0.9f) {
            op.progress = std::min(0.9f, op.progress + 0.3f);
            // op stays usable after this move, because it refers to the shared operation and not
            // to the entry.
            keep.push_back(std::move(p));
            continue;
        }
        if (!op.allowSceneActivation) {
            keep.push_back(std::move(p));
            continue;
        }
        Scene* s = build(p.name, p.mode);
        op.failed = s == nullptr;
        op.progress = 1.0f;
        op.isDone = true;
        if (op.completed) op.completed(op);
    }
    // Held operations stay ahead of those queued during this pass, which take their first step in
    // the next update.
    for (auto& p : pending_) keep.push_back(std::move(p));
    pending_ = std::move(keep);
}

}  // namespace mr
