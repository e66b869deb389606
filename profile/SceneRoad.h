#pragma once
// The road between scenes as the front end sees it: the loading screen and the environment map
// behind the menu. The flow room owns both and installs these hooks when it registers its scenes,
// so the menus can use them without linking the room above them.

#include <functional>
#include <string>

#include "platform/core/Engine.h"

namespace mr {

class GameObject;

class SceneRoad : public EngineSystem {
public:
    static SceneRoad& of(Engine& engine);

    // Shows environment map number `map` behind the current scene; whenLoaded (may be empty) runs
    // once the map is in. Without the flow room the map is skipped and whenLoaded runs at once.
    void loadMap(int map, std::function<void()> whenLoaded = {}) const;
    // A loading screen under parent that loads target as the single scene when activated.
    // Without the flow room: an empty object named "Loading".
    GameObject& buildLoadingScreen(GameObject& parent, const std::string& target) const;
    // Points a loading screen at another scene.
    void setLoadingTarget(GameObject& screen, const std::string& target) const;
    // Holds a shown loading screen (false) until the scene behind it is ready (true).
    void enableLoading(GameObject& screen, bool enabled) const;

    // Installed by the flow room.
    struct Hooks {
        std::function<void(int, std::function<void()>)> loadMap;
        std::function<GameObject&(GameObject&, const std::string&)> buildLoadingScreen;
        std::function<void(GameObject&, const std::string&)> setLoadingTarget;
        std::function<void(GameObject&, bool)> enableLoading;
    } hooks;
};

}  // namespace mr
