#pragma once
// Named scenes built by registered builder functions; single and additive loads spread over frames.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace mr {

class Engine;
class GameObject;

using SceneBuilder = std::function<void(Scene&)>;
enum class LoadSceneMode { Single, Additive };

struct AsyncOperation {
    float progress = 0.0f;  // 0..1; stops at 0.9 while activation is held back
    bool isDone = false;
    bool allowSceneActivation = true;
    bool failed = false;
    std::function<void(AsyncOperation&)> completed;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const;
    // Other layouts a scene's builder knows besides its first (Scene::layout() empty).
    void registerLayout(const std::string& scene, const std::string& layout);
    const std::vector<std::string>& layoutsOf(const std::string& scene) const;
    // The next build of that scene, by any load, gets this layout; false for an unknown one.
    bool requestLayout(const std::string& scene, const std::string& layout);

    // Builds the scene now. Single unloads every other scene but the persistent one.
    Scene* loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // The scene is built over the next frames; completed fires when it is in place.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    bool unloadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> unloadSceneAsync(const std::string& name);

    Scene* activeScene() const { return active_; }
    bool setActiveScene(Scene* scene);
    Scene* getSceneByName(const std::string& name) const;
    std::vector<Scene*> loadedScenes() const;  // persistent scene excluded
    // Moves a root object into the scene that survives every load.
    void dontDestroyOnLoad(GameObject& object);
    Scene& persistentScene() { return *persistent_; }
    const Scene& persistentScene() const { return *persistent_; }

    // Called after a scene was built and woken.
    int addSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn);
    void removeSceneLoadedListener(int id);

    // Frame phase: advances pending loads.
    void update();
    // Every scene, the persistent one last.
    std::vector<Scene*> allScenes() const;

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool unload = false;
    };
    Scene* build(const std::string& name, LoadSceneMode mode);
    void unloadNow(Scene& scene);

    Engine& engine_;
    std::vector<std::pair<std::string, SceneBuilder>> builders_;
    std::vector<std::pair<std::string, std::vector<std::string>>> layouts_;
    std::vector<std::pair<std::string, std::string>> requestedLayouts_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> persistent_;
    Scene* active_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace mr
