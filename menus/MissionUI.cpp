/*
 * Tracks the level screen's shared instance and its selected environment and card.
 */
#include "menus/MissionUI.h"

#include "menus/MenuCommon.h"
#include "menus/UICharacters.h"
#include "platform/core/Log.h"

namespace mr {

void MissionUI::onEnable() {
    IsDelay = false;
    // Instance is set by firstFrame, which start launches, so it is normally still null on the
    // first activation and the preview stays untouched.
    if (Instance && UICharacters::Instance) UICharacters::Instance->OnCurrent(true);
}

void MissionUI::start() {
    startRoutine(firstFrame());
}

Routine MissionUI::firstFrame() {
    Instance = this;
    co_await wait(0.15);
}

void MissionUI::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MissionUI::OnEnvironmentClick(int id) {
    menuClick(0);
    if (id == tempIndex) return;
    tempIndex = id;
    MR_LOG_DEBUG("Envir Selected :%d", id);
}

void MissionUI::OnCardSelected(int cardType) {
    if (IsDelay) return;
    menuClick(3);
    currentCard = cardType;
}

}  // namespace mr
