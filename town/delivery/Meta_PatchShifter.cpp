/*
 * Keeps the district's opened areas in step with the saved patch index. On start it switches on
 * each area up to that index; on a patch change it moves the player, saves the next index, opens
 * its area and hands the view to the gliding camera. The index is the last change done, so -1
 * means none.
 */
#include "town/delivery/Meta_PatchShifter.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "town/delivery/BuildingScript.h"
#include "town/delivery/CameraPositionLerping.h"
#include "town/delivery/MetaCameraFollow.h"
#include "town/delivery/PrefHandler.h"
#include "town/delivery/ReferenceManager.h"
#include "town/delivery/UserControlEventListner.h"

namespace mr {

int Meta_PatchShifter::patchesDone() const {
    const int saved = PrefHandler::PatchCompleted(engine());
    // With four areas a saved 7 reads as 3. With no areas both limits are -1, so the loop in start
    // does nothing.
    const int done = std::clamp(saved, -1, static_cast<int>(patchToOn.size()) - 1);
    if (done != saved)
        MR_LOG_WARN("TOWN: saved Patch %d is outside the %zu patch changes; it reads %d", saved,
                    patchToOn.size(), done);
    return done;
}

void Meta_PatchShifter::start() {
    const int done = patchesDone();
    for (int k = 0; k <= done; ++k)
        if (GameObject* area = patchToOn[static_cast<size_t>(k)].get()) area->setActive(true);
}

void Meta_PatchShifter::OnPatchShift() {
    ReferenceManager* hub = ReferenceManager::Instance;
    if (!hub) return;
    GameObject* camera = hub->playerCamera ? &hub->playerCamera->gameObject() : nullptr;
    // The follow camera goes off before the glide is prepared; the else branch below turns it back
    // on if there is no glide.
    if (camera) camera->setActive(false);
    BuildingScript* current = ReferenceManager::buildingScript.get();
    GameObject* player = hub->playerReference.get();
    if (player && current && current->playerPosition) {
        const Transform& at = current->playerPosition->transform();
        player->transform().setLocalPosition(at.position());
        player->transform().setLocalRotation(at.rotation());
        // The physics body keeps its own position, so it is moved along with the transform.
        if (auto* body = player->getComponent<Rigidbody>()) body->setPosition(player->transform().position());
    }
    const int k = PrefHandler::PatchCompleted(engine()) + 1;
    // Stored before the camera work, so progress counts even when this change has no glide.
    PrefHandler::setPatchCompleted(engine(), k);
    CameraPositionLerping* rig = hub->actionCamLerp.get();
    // The shortest list sets the limit: sizes 4, 4 and 3 give 3, so k = 3 takes the else branch.
    const auto size =
        static_cast<int>(std::min({cameraStartPos.size(), cameraEndPos.size(), patchToOn.size()}));
    if (rig && k >= 0 && k < size) {
        rig->startPos = cameraStartPos[static_cast<size_t>(k)];
        rig->endPos = cameraEndPos[static_cast<size_t>(k)];
        rig->Deley = deley;
        if (GameObject* area = patchToOn[static_cast<size_t>(k)].get()) area->setActive(true);
        // Activated last, once its points and delay are set, so it cannot wake with the previous
        // change's values.
        rig->gameObject().setActive(true);
    } else {
        // No glide for this change: the follow camera must not stay switched off.
        MR_LOG_WARN("TOWN: patch change %d has no camera points or area (%d authored)", k, size);
        if (camera) camera->setActive(true);
    }
    // Runs on both branches, with or without a glide.
    if (UserControlEventListner* hud = hub->userScreen.get()) hud->HandleCountdownFinished();
}

}  // namespace mr
