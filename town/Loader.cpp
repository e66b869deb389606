/*
 * Sets the target frame rate on awake, then on start loads the scene that _levelIndex selects from
 * buildOrder.
 */
#include "town/Loader.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

namespace mr {

void Loader::awake() {
    engine().time().setTargetFrameRate(_refreshRate);
}

void Loader::start() {
    // Zero or a negative index loads nothing and logs nothing, unlike an index past the end.
    if (_levelIndex <= 0) return;
    if (_levelIndex >= static_cast<int>(buildOrder.size())) {
        MR_LOG_WARN("TOWN: Loader has no scene number %d in its build order of %zu", _levelIndex,
                    buildOrder.size());
        return;
    }
    engine().scenes().loadSceneAsync(buildOrder[static_cast<size_t>(_levelIndex)]);
}

}  // namespace mr
