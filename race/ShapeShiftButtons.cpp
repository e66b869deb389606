/*
 * Hands the offered shapes to the player and the three computer racers through a short opening
 * routine, then lifts the pause. Taps are ignored while that routine runs; later ones clear the
 * hints, click and ask the player to switch. offeredShapes() feeds both paths, so a tap's slot
 * counts places in that list.
 */
#include "race/ShapeShiftButtons.h"

#include "platform/core/Engine.h"
#include "race/AIController.h"
#include "race/PlayerController.h"
#include "race/RaceWidgets.h"
#include "race/SoundController.h"

namespace mr {

std::vector<int> ShapeShiftButtons::offeredShapes() const {
    std::vector<int> out;
    // An index that maps to no shape is dropped: 0, 100, 100 gives a list holding just 0.
    for (int s : {Shape1Index, Shape2Index, Shape3Index})
        if (shapeFromIndex(s) != Shapes::None) out.push_back(s);
    return out;
}

void ShapeShiftButtons::SetButtonsInteractable(bool on) {
    for (auto& b : BgImages)
        if (b) b->interactable = on;
}

void ShapeShiftButtons::onEnable() {
    // Enabling again while the routine still runs must not start a second one.
    if (!IsAnimationPlaying) startRoutine(openingAnimation());
}

Routine ShapeShiftButtons::openingAnimation() {
    IsAnimationPlaying = true;
    for (int i = 0; i < animationSteps; ++i) co_await wait(sec);
    IsAnimationPlaying = false;
    std::vector<int> offered = offeredShapes();
    if (PlayerController* p = _playerController.get()) p->indexesToSwitch = offered;
    for (AIController* ai : {_AiBlueController.get(), _AiGreenController.get(), _AiRedController.get()})
        if (ai) ai->indexesToSwitch = offered;
    // A single-shape level switches the player to its shape straight away.
    if (offered.size() == 1 && _playerController) _playerController->SwitchShape(offered[0]);
    // Unpause last, so the lists are filled and a lone shape is already requested when the race
    // resumes.
    if (_playerController) _playerController->SetIsGamePaused(false);
}

void ShapeShiftButtons::hideHints() {
    for (auto& h : handHints)
        if (h) h->setActive(false);
    if (_playerController) _playerController->HideHints();
}

void ShapeShiftButtons::onClickShape(int slot) {
    if (IsAnimationPlaying) return;
    std::vector<int> offered = offeredShapes();
    // A tap past the end of the list leaves the hints up and makes no sound.
    if (slot >= static_cast<int>(offered.size())) return;
    hideHints();
    if (SoundController::Instance) SoundController::Instance->Click(0);
    if (_playerController) _playerController->SwitchShape(offered[slot]);
}

}  // namespace mr
