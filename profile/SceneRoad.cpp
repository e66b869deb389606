/*
 * Passes each request on to its hook, or takes a simple fallback when that hook is empty, so
 * callers need not check for one.
 */
#include "profile/SceneRoad.h"

#include "platform/core/GameObject.h"

namespace mr {

// Registers the system on first use, so menus and hook installer share one instance whichever asks
// first.
SceneRoad& SceneRoad::of(Engine& engine) {
    if (auto* s = engine.system<SceneRoad>()) return *s;
    return engine.addSystem<SceneRoad>();
}

void SceneRoad::loadMap(int map, std::function<void()> whenLoaded) const {
    if (hooks.loadMap)
        hooks.loadMap(map, std::move(whenLoaded));
    else if (whenLoaded)
        whenLoaded();
}

GameObject& SceneRoad::buildLoadingScreen(GameObject& parent, const std::string& target) const {
    if (hooks.buildLoadingScreen) return hooks.buildLoadingScreen(parent, target);
    return parent.createChild("Loading");
}

void SceneRoad::setLoadingTarget(GameObject& screen, const std::string& target) const {
    // Without a hook the target is ignored.
    if (hooks.setLoadingTarget) hooks.setLoadingTarget(screen, target);
}

void SceneRoad::enableLoading(GameObject& screen, bool enabled) const {
    if (hooks.enableLoading) hooks.enableLoading(screen, enabled);
}

}  // namespace mr
