#include "flow/SceneHandler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace mr {

void SceneHandler::awake() {
    if (Instance && Instance != this && !Instance->isDestroyed()) {
        destroy();
        return;
    }
    Instance = this;
    engine().scenes().dontDestroyOnLoad(gameObject());
    // The listener holds a weak handle: at engine shutdown the scene manager goes before the
    // handler's onDestroy could unregister it.
    engine().scenes().addSceneLoadedListener([self = ref<SceneHandler>()](Scene& scene, LoadSceneMode mode) {
        if (SceneHandler* handler = self.get()) handler->onSceneLoaded(scene, mode);
    });
}

void SceneHandler::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void SceneHandler::onSceneLoaded(Scene&, LoadSceneMode mode) {
    // A single load takes every added map with it; forget them so the next request loads again.
    if (mode != LoadSceneMode::Single) return;
    std::erase_if(LoadedScenes, [this](const std::string& name) {
        return name != loading_ && !engine().scenes().getSceneByName(name);
    });
    if (!prevMap.empty() && prevMap != loading_ && !engine().scenes().getSceneByName(prevMap))
        prevMap.clear();
}

void SceneHandler::runCallbacks() {
    auto callbacks = std::move(OnLoadLevel);
    OnLoadLevel.clear();
    for (auto& fn : callbacks)
        if (fn) fn();
}

void SceneHandler::LoadMap(int currentMap) {
    if (currentMap < 0 || currentMap >= static_cast<int>(mapsName.size())) {
        MR_LOG_ERROR("FLOW: LoadMap(%d) is outside mapsName (%zu maps); pass a map number from the catalogue",
                     currentMap, mapsName.size());
        runCallbacks();  // whoever waits for the map (a loading screen) goes on without one
        return;
    }
    const std::string name = mapsName[static_cast<size_t>(currentMap)];
    SceneManager& scenes = engine().scenes();
    // A single load may have taken the maps with it before this handler heard of it (other
    // scene-loaded listeners run first): trust only what is loaded or still on its way.
    std::erase_if(LoadedScenes,
                  [&](const std::string& map) { return map != loading_ && !scenes.getSceneByName(map); });
    if (!prevMap.empty() && prevMap != loading_ && !scenes.getSceneByName(prevMap)) prevMap.clear();
    if (!prevMap.empty() && prevMap != name) {
        auto it = std::find(LoadedScenes.begin(), LoadedScenes.end(), prevMap);
        if (it != LoadedScenes.end()) {
            LoadedScenes.erase(it);
            scenes.unloadSceneAsync(prevMap);
        }
    }
    if (std::find(LoadedScenes.begin(), LoadedScenes.end(), name) != LoadedScenes.end()) {
        runCallbacks();
        return;
    }
    LoadedScenes.push_back(name);
    prevMap = name;
    loading_ = name;
    MR_LOG_DEBUG("Loading ..");
    auto op = scenes.loadSceneAsync(name, LoadSceneMode::Additive);
    Ref<SceneHandler> self = ref<SceneHandler>();
    op->completed = [self, name](AsyncOperation& done) {
        SceneHandler* handler = self.get();
        if (!handler) return;
        if (handler->loading_ == name) handler->loading_.clear();
        if (done.failed) return;
        handler->runCallbacks();
        handler->SetAcive();
    };
}

void SceneHandler::SetAcive() {
    if (LoadedScenes.empty()) return;
    if (Scene* scene = engine().scenes().getSceneByName(LoadedScenes.front()))
        engine().scenes().setActiveScene(scene);
}

}  // namespace mr
