/*
 * Records sound requests in the played list and as plain state, and publishes the current object
 * through a static pointer that the free playSound() checks first, so a scene without one stays
 * silent.
 */
#include "race/SoundController.h"

namespace mr {

SoundController* SoundController::Instance = nullptr;

void SoundController::awake() {
    Instance = this;
}
void SoundController::onDestroy() {
    // Another object may have taken over in its own awake(); that one stays registered.
    if (Instance == this) Instance = nullptr;
}

void SoundController::Click(int index) {
    played.push_back("Click" + std::to_string(index));
}
void SoundController::PlaySound(const std::string& clip) {
    // An empty name adds no entry.
    if (!clip.empty()) played.push_back(clip);
}
void SoundController::PlaySound2(const std::string& clip) {
    PlaySound(clip);
}
void SoundController::PlayMusic(int sceneIndex) {
    music = sceneIndex;
}
void SoundController::TypingSound(bool on) {
    typing = on;
}
void SoundController::OnFinalAction(bool on) {
    played.push_back(on ? "FinalAction1" : "FinalAction0");
}

void playSound(const std::string& clip) {
    if (SoundController::Instance) SoundController::Instance->PlaySound(clip);
}

}  // namespace mr
