#pragma once
// Adds and removes the environment map scenes on top of the current scene. Persistent: the first
// handler becomes Instance and survives scene loads; a later one removes its own component.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace mr {

class Scene;
enum class LoadSceneMode;

class SceneHandler : public Component {
public:
    static inline SceneHandler* Instance = nullptr;

    std::vector<std::string> LoadedScenes;                                     // map scenes currently added
    std::vector<std::string> mapsName{"Map_Default", "Map_Snow", "Map_Sand"};  // by map number
    std::string prevMap;
    std::vector<std::function<void()>> OnLoadLevel;  // run once when the next map load completes

    // Shows map number currentMap: unloads the previous map, adds this one (or, when it is already
    // there, runs the waiting callbacks at once).
    void LoadMap(int currentMap);
    // Makes the first added map scene the active scene.
    void SetAcive();

    void awake() override;
    void onDestroy() override;

private:
    void runCallbacks();
    std::string loading_;  // the map whose additive load is under way
    void onSceneLoaded(Scene& scene, LoadSceneMode mode);
};

}  // namespace mr
