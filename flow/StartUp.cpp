/*
 * Starts the music at once but leaves quality and settings to a step that waits in SceneHandler's
 * callback list, or runs immediately when there is no handler.
 */
#include "flow/StartUp.h"

#include <unistd.h>

#include "flow/SceneHandler.h"
#include "platform/core/Log.h"
#include "profile/Controller.h"
#include "sound/SoundController.h"

namespace mr {

// Limits belong to the better level: 4000 gives 1 and 6000 gives 0. An unknown size of 0 gives 2.
int StartUp::QualityForMemory(int megabytes) {
    if (megabytes < 4000) return 2;
    if (megabytes < 6000) return 1;
    return 0;
}

int StartUp::SystemMemoryMB() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened before multiplying, so the byte count fits where long has 32 bits.
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

void StartUp::start() {
    if (SoundController::Instance) SoundController::Instance->PlayMusic(0);
    if (!SceneHandler::Instance) {
        MR_LOG_WARN("FLOW: StartUp found no SceneHandler; the stored settings are applied at once");
    }
    // The step outlives this scene: it holds only the memory query, never this component.
    auto settingsStep = [memory = systemMemorySize] {
        // Looked up when the step runs, not when it is queued.
        Controller* profile = Controller::Instance;
        if (!profile) return;
        if (profile->Level() == 0) {
            const int size = memory ? memory() : 0;
            MR_LOG_INFO("Mobile Memory :%d", size);
            profile->setQuality(QualityForMemory(size));
        }
        // Comes after setQuality, so a quality picked just above is applied too.
        profile->SetSettings();
    };
    if (SceneHandler::Instance)
        SceneHandler::Instance->OnLoadLevel.push_back(std::move(settingsStep));
    else
        settingsStep();
}

}  // namespace mr
