#pragma once
// An object pool: copies of a template made up front, handed out inactive-first, grown on demand.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class PoolingManager : public Component {
public:
    enum class PoolType { Enemy = 0, Helicopter = 1 };
    struct Pool {
        std::string name;
        PoolType type = PoolType::Enemy;
        // Builds one copy of the template under parent (scenes are built in code, so the template is a
        // maker).
        std::function<GameObject&(GameObject& parent)> prefab;
        int number = 0;
        std::vector<Ref<GameObject>> list;
    };

    static PoolingManager* Instance(Engine& engine);

    std::vector<Pool> pool;

    // The first free copy of the first pool of that type, placed at the placement and activated;
    // nullptr when no pool has that type.
    GameObject* Get(PoolType type, const Transform& placement);

    void awake() override;
    void onDestroy() override;

private:
    GameObject* make(Pool& p);
    static inline PoolingManager* instance_ = nullptr;
};

}  // namespace mr
