/*
 * Copies the setting into the mute flag, changing nothing when the Controller or the source is
 * absent.
 */
#include "sound/SoundComponent.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "profile/Controller.h"

namespace mr {

void SoundComponent::onEnable() {
    if (!Controller::Instance) return;
    if (auto* source = getComponent<AudioSource>()) source->mute = !Controller::Instance->SoundEffect();
}

}  // namespace mr
