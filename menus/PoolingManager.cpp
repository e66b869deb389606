/*
 * Hands out reusable objects by type. A copy counts as free while it is inactive, so a user gives
 * it back by deactivating it. awake fills the pools, and Get adds a copy when none is free, with
 * no upper limit.
 */
#include "menus/PoolingManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mr {

namespace {
const char* typeName(PoolingManager::PoolType type) {
    return type == PoolingManager::PoolType::Enemy ? "Enemy" : "Helicopter";
}
}  // namespace

PoolingManager* PoolingManager::Instance(Engine& engine) {
    if (!instance_) instance_ = engine.findObjectOfType<PoolingManager>(true);
    return instance_;
}

void PoolingManager::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

GameObject* PoolingManager::make(Pool& p) {
    if (!p.prefab) {
        MR_LOG_DEBUG("Prefab is Missing%s", typeName(p.type));
        return nullptr;
    }
    GameObject& copy = p.prefab(gameObject());
    copy.setName(typeName(p.type));
    copy.setActive(false);
    p.list.push_back(copy.ref());
    return &copy;
}

void PoolingManager::awake() {
    for (Pool& p : pool)
        for (int i = 0; i < p.number; ++i)
            if (!make(p)) break;
}

GameObject* PoolingManager::Get(PoolType type, const Transform& placement) {
    for (Pool& p : pool) {
        if (p.type != type) continue;
        GameObject* pick = nullptr;
        for (auto& o : p.list)
            if (o && !o->activeSelf()) {
                pick = o.get();
                break;
            }
        if (!pick) pick = make(p);
        // Reached when the pool has no prefab; later pools of the same type are not tried.
        if (!pick) return nullptr;
        // Placed before activation, so code that runs on enabling already sees the new position.
        pick->transform().setLocalRotation(placement.localRotation());
        pick->transform().setPosition(placement.position());
        pick->setActive(true);
        return pick;
    }
    return nullptr;
}

}  // namespace mr
