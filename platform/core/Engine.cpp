/*
 * Runs the game frame by frame and decides when each component hook is called. Changes of activity
 * pass through syncComponent, which keeps the live_ lists that tick and runFixedSteps walk. Since
 * hooks may enable, disable or destroy things during a walk, removal only leaves a hole, and
 * destruction is queued. The end of tick carries out the queued destruction and then closes the
 * holes.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/schedule/Dispatcher.h"
#include "platform/schedule/Scheduler.h"
#include "platform/tween/TweenSystem.h"

namespace mr {
namespace {
// By index: a hook may add a system (rooms create theirs on first use), which would invalidate iterators.
void eachSystem(std::vector<std::unique_ptr<EngineSystem>>& systems, void (EngineSystem::*hook)()) {
    // The size is read afresh each round, so a system added by a hook gets the same hook in this
    // pass.
    for (size_t i = 0; i < systems.size(); ++i) (systems[i].get()->*hook)();
}
}  // namespace

Engine::Engine(EngineConfig config)
    : random_(config.seed),
      config_(config),
      input_(std::make_unique<Input>()),
      scheduler_(std::make_unique<Scheduler>(*this)),
      dispatcher_(std::make_unique<Dispatcher>()),
      tweens_(std::make_unique<TweenSystem>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)),
      resources_(std::make_unique<Resources>()) {
    screen_.width = config.screenWidth;
    screen_.height = config.screenHeight;
}

Engine::~Engine() {
    // Scenes go first so components' onDestroy still sees every service.
    scenes_.reset();
    tweens_.reset();
    systems_.clear();
    systemByType_.clear();
}

GameObject& Engine::createObject(std::string name, GameObject* parent) {
    if (!parent) return scenes_->activeScene()->createObject(std::move(name));
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    // Taken before the move below, which leaves the pointer empty.
    GameObject& ref = *object;
    object->parent_ = parent;
    object->scene_ = parent->scene_;
    parent->children_.push_back(std::move(object));
    // Comes after parent, scene and child list are set, so hooks it leads to find the object in
    // place.
    ref.updateActiveInHierarchy(parent->activeInHierarchy_);
    return ref;
}

// Only queues: the object keeps working until destroyPending. Queueing it twice is harmless, as
// destroyNow ignores an object already destroyed.
void Engine::destroy(GameObject& object) {
    if (object.destroyed_) return;
    destroyObjects_.push_back(object.ref());
}

void Engine::destroy(Component& component) {
    if (component.destroyed_) return;
    destroyComponents_.push_back(component.ref<Component>());
}

// --- lifecycle -------------------------------------------------------------------------------

void Engine::syncComponent(Component& c) {
    // During a build no hook runs. The owner is noted instead of the component, and endBuild
    // brings its whole subtree up to date.
    if (buildDepth_ > 0) {
        buildPending_.push_back(c.owner_->ref());
        return;
    }
    // Acts only when the wanted state differs from the current one, so repeated calls do nothing.
    const bool want = c.owner_->activeInHierarchy_ && c.enabled_ && !c.destroyed_;
    if (want == c.lifecycleEnabled_) return;
    if (want) {
        if (!c.awoken_) {
            // Set before the call, so a sync from inside awake cannot run awake again.
            c.awoken_ = true;
            c.awake();
            // awake may have switched things off again.
            if (!(c.owner_->activeInHierarchy_ && c.enabled_ && !c.destroyed_)) return;
            // awake may have switched the component off and on; that nested call has then done the
            // enabling already.
            if (c.lifecycleEnabled_) return;
        }
        // Set before onEnable, so the hook can start routines, which startRoutine refuses while
        // this is false.
        c.lifecycleEnabled_ = true;
        addLive(c);
        if (!c.started_) {
            // A component disabled before its start is queued again when enabled; started_ keeps
            // start from running twice.
            startQueue_.push_back(c.ref<Component>());
            startsPending_ = true;
        }
        c.onEnable();
    } else {
        // The flag falls and routines stop before onDisable, so that hook cannot start new ones.
        c.lifecycleEnabled_ = false;
        removeLive(c);
        scheduler_->stopAll(&c);
        c.onDisable();
    }
}

void Engine::syncLifecycle(GameObject& root) {
    if (buildDepth_ > 0) {
        buildPending_.push_back(root.ref());
        return;
    }
    // Hooks may release the last other owner of this object; keep holds it until the walk ends.
    // The copied pointers below do the same for components and children.
    auto keep = root.shared_from_this();
    for (size_t i = 0; i < root.components_.size(); ++i) {
        auto c = root.components_[i];
        syncComponent(*c);
    }
    for (size_t i = 0; i < root.children_.size(); ++i) {
        auto child = root.children_[i];
        syncLifecycle(*child);
    }
}

void Engine::endBuild() {
    // Builds can nest; only the outermost end releases the pending objects.
    if (--buildDepth_ > 0) return;
    // Moved out first, so a hook that begins another build fills a fresh list instead of the one
    // being walked.
    auto pending = std::move(buildPending_);
    buildPending_.clear();
    // An object is noted once per change, but syncing it once is enough.
    std::unordered_set<GameObject*> seen;
    for (auto& r : pending)
        if (GameObject* o = r.get(); o && seen.insert(o).second) syncLifecycle(*o);
}

void Engine::addLive(Component& c) {
    if (c.live_) return;
    c.live_ = true;
    ++liveCount_;
    for (int h = 0; h < kHookCount; ++h) {
        if (!(c.hooks_ & (1u << h)) || c.liveIndex_[h] >= 0) continue;
        c.liveIndex_[h] = static_cast<int>(live_[h].size());
        live_[h].push_back(&c);
    }
}

// Writes nullptr instead of erasing, because a dispatch loop may be walking the list and erasing
// would shift later components past it. The stored slot avoids a search.
void Engine::removeLive(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    --liveCount_;
    for (int h = 0; h < kHookCount; ++h) {
        if (c.liveIndex_[h] < 0) continue;
        live_[h][static_cast<size_t>(c.liveIndex_[h])] = nullptr;
        c.liveIndex_[h] = -1;
        liveHoles_ = true;
    }
}

void Engine::compactLive() {
    // During a dispatch, slots must not move under the loop's index.
    if (!liveHoles_ || dispatchDepth_ > 0) return;
    liveHoles_ = false;
    for (int h = 0; h < kHookCount; ++h) {
        std::vector<Component*>& list = live_[h];
        size_t w = 0;
        // Keeps the order and renumbers: A, hole, B becomes A, B, and B's slot goes from 2 to 1.
        for (size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->liveIndex_[h] = static_cast<int>(w);
            ++w;
        }
        list.resize(w);
    }
}

size_t Engine::liveComponentCount() const {
    return liveCount_;
}

void Engine::runStarts() {
    // What a pass left behind is waiting to be enabled, which queues it again: nothing to look at.
    if (!startsPending_) return;
    // start may enable further components; they start in this same pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i].get();
        // A component disabled before its turn keeps its entry, since the cleanup below removes
        // only started or vanished ones.
        if (!c || c->started_ || !c->lifecycleEnabled_) continue;
        c->started_ = true;
        c->start();
    }
    std::erase_if(startQueue_, [](const Ref<Component>& r) {
        Component* c = r.get();
        return !c || c->started_;
    });
    startsPending_ = false;
}

void Engine::runFixedSteps() {
    // Time left over is carried to the next frame: with a step of 0.02, a delta of 0.05 runs two
    // steps and keeps 0.01. The small tolerance in the loop stops rounding from delaying a step
    // that is due, and the guard ends a frame after 1000 steps.
    time_.fixedAccumulator_ += time_.deltaTime_;
    int guard = 0;
    // The step length is read again every step: the race changes it between steps.
    while (time_.fixedAccumulator_ + 1e-9 >= time_.fixedDeltaTime_ && guard++ < 1000) {
        // Copied, so the length subtracted at the end is the one this step used, even if a hook
        // changes it.
        const float step = time_.fixedDeltaTime_;
        time_.inFixedStep_ = true;
        time_.fixedTime_ += step;
        runStarts();
        eachSystem(systems_, &EngineSystem::beforeFixedStep);
        ++dispatchDepth_;
        const std::vector<Component*>& fixed = live_[kFixedUpdateHook];
        // The count is taken beforehand, so components enabled during the pass wait for the next
        // step.
        const size_t n = fixed.size();
        for (size_t i = 0; i < n; ++i)
            if (Component* c = fixed[i]; c && c->started_) c->fixedUpdate();
        --dispatchDepth_;
        eachSystem(systems_, &EngineSystem::afterFixedStep);
        time_.inFixedStep_ = false;
        time_.fixedAccumulator_ -= step;
    }
}

void Engine::tick(float realSeconds) {
    // Written as a negation so that NaN, like negative time, becomes 0.
    if (!(realSeconds >= 0.0f)) realSeconds = 0.0f;
    time_.unscaledDeltaTime_ = realSeconds;
    time_.unscaledTime_ += realSeconds;
    // The cap applies before the scale, and unscaled time is not capped: with a maximum of 0.1 and
    // scale 2, a frame of 0.5 s gives a delta of 0.2.
    time_.deltaTime_ = std::min(realSeconds, time_.maximumDeltaTime_) * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;

    dispatcher_->drain();
    input_->beginFrame();
    scenes_->update();

    runFixedSteps();

    // Needed again after the fixed steps: a frame may have run none, and their hooks may have
    // enabled more components.
    runStarts();
    eachSystem(systems_, &EngineSystem::beforeUpdate);
    ++dispatchDepth_;
    const std::vector<Component*>& updates = live_[kUpdateHook];
    size_t n = updates.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = updates[i]; c && c->started_) c->update();
    --dispatchDepth_;

    // Invokes, routines and tweens run between the two passes, so lateUpdate sees what they
    // changed.
    scheduler_->runInvokes();
    scheduler_->runRoutines();
    tweens_->update();

    ++dispatchDepth_;
    const std::vector<Component*>& lates = live_[kLateUpdateHook];
    n = lates.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = lates[i]; c && c->started_) c->lateUpdate();
    --dispatchDepth_;

    eachSystem(systems_, &EngineSystem::afterLateUpdate);
    eachSystem(systems_, &EngineSystem::render);
    scheduler_->runEndOfFrame();
    eachSystem(systems_, &EngineSystem::endOfFrame);
    // Destruction leaves holes in the live lists, so compacting comes after it.
    destroyPending();
    compactLive();
}

void Engine::advance(float seconds, float frameSeconds) {
    if (frameSeconds <= 0.0f) frameSeconds = 1.0f / 60.0f;
    // Rounds to the nearest frame but runs at least one: 0.1 s at 1/60 gives 6 frames, and 0 s
    // gives 1.
    const int frames = std::max(1, static_cast<int>(seconds / frameSeconds + 0.5f));
    for (int i = 0; i < frames && !quitRequested_; ++i) tick(frameSeconds);
}

// --- destruction -----------------------------------------------------------------------------

void Engine::destroyComponentNow(Component& c) {
    // A component can be reached through its own queue entry and through its object; this makes
    // the teardown happen once.
    if (c.destroyed_) return;
    if (c.lifecycleEnabled_) {
        c.lifecycleEnabled_ = false;
        removeLive(c);
        c.onDisable();
    }
    // Set before onDestroy, so a routine started there is refused.
    c.destroyed_ = true;
    scheduler_->cancelAllOf(&c);
    if (c.awoken_) c.onDestroy();
}

void Engine::destroyNow(GameObject& object) {
    if (object.destroyed_) return;
    // Unlinking from the parent or scene below may drop the last owner while object is still in
    // use.
    auto keep = object.shared_from_this();
    // Leaving the hierarchy first gives every component its onDisable.
    object.activeSelf_ = false;
    object.updateActiveInHierarchy(false);
    object.destroyed_ = true;
    std::function<void(GameObject&)> kill = [&](GameObject& o) {
        o.destroyed_ = true;
        // Children go first, so their onDestroy runs before that of the parent's components.
        for (size_t i = 0; i < o.children_.size(); ++i) kill(*o.children_[i]);
        for (size_t i = 0; i < o.components_.size(); ++i) destroyComponentNow(*o.components_[i]);
    };
    kill(object);
    // Unlinked only after the callbacks, which can therefore still reach the parent and scene.
    if (object.parent_) {
        auto& list = object.parent_->children_;
        std::erase_if(list, [&](auto& p) { return p.get() == &object; });
        object.parent_ = nullptr;
    } else if (object.scene_) {
        object.scene_->removeRoot(object);
    }
    object.scene_ = nullptr;
}

void Engine::destroyPending() {
    // Destruction callbacks may queue more destruction; it happens in this same pass.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Moved out so that callbacks add to a fresh list; the outer loop then picks those up.
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& r : comps) {
            Component* c = r.get();
            if (!c) continue;
            // Saved along with a keeping pointer, because the erase below may delete the
            // component.
            GameObject* owner = c->owner_;
            auto keep = owner->shared_from_this();
            destroyComponentNow(*c);
            std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& r : objs)
            if (GameObject* o = r.get()) destroyNow(*o);
    }
}

// --- finding ---------------------------------------------------------------------------------

void Engine::forEachObject(const std::function<bool(GameObject&)>& visit, bool includeInactive) const {
    // Visits parents before children. False from visit ends the whole search, while a skipped
    // object returns true so that its siblings are still seen. Skipping an inactive object skips
    // its subtree too.
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        if (o.destroyed_) return true;
        if (!includeInactive && !o.activeInHierarchy_) return true;
        if (!visit(o)) return false;
        for (size_t i = 0; i < o.children_.size(); ++i)
            if (!walk(*o.children_[i])) return false;
        return true;
    };
    for (Scene* s : scenes_->allScenes())
        for (size_t i = 0; i < s->roots_.size(); ++i)
            if (!walk(*s->roots_[i])) return;
}

// Finds active objects only. With a path, a scene whose match is inactive is passed over and the
// next is tried; a bare name gives the first match in walk order.
GameObject* Engine::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (Scene* s : scenes_->allScenes())
            if (GameObject* o = s->find(nameOrPath); o && o->activeInHierarchy_) return o;
        return nullptr;
    }
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (o.name_ == nameOrPath) found = &o;
            return found == nullptr;
        },
        false);
    return found;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject(
        [&](GameObject& o) {
            if (o.tag_ == tag) found = &o;
            return found == nullptr;
        },
        false);
    return found;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject(
        [&](GameObject& o) {
            if (o.tag_ == tag) out.push_back(&o);
            return true;
        },
        false);
    return out;
}

// Unlike the tag searches this includes inactive objects, which AutomationDriver::resolve needs to
// fall back on a lone inactive one.
std::vector<GameObject*> Engine::findAllNamed(std::string_view name) const {
    std::vector<GameObject*> out;
    forEachObject(
        [&](GameObject& o) {
            if (o.name_ == name) out.push_back(&o);
            return true;
        },
        true);
    return out;
}

}  // namespace mr
