#pragma once
// A loaded scene: a named set of root objects.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mr {

class Engine;
class GameObject;

class Scene {
public:
    Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Which of the builder's layouts this is; empty for its first (SceneManager::requestLayout).
    const std::string& layout() const { return layout_; }
    Engine& engine() const { return engine_; }
    const std::vector<std::shared_ptr<GameObject>>& roots() const { return roots_; }
    GameObject& createObject(std::string name);
    // A root "A" or a path "A/B/C" from a root; inactive objects included.
    GameObject* find(std::string_view path) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    void addRoot(std::shared_ptr<GameObject> object, size_t index = SIZE_MAX);
    std::shared_ptr<GameObject> removeRoot(GameObject& object);

    Engine& engine_;
    std::string name_;
    std::string layout_;
    std::vector<std::shared_ptr<GameObject>> roots_;
};

}  // namespace mr
