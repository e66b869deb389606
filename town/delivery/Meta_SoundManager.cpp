/*
 * Swaps the requested clip onto the one shared source; a missing source or clip leaves everything
 * untouched.
 */
#include "town/delivery/Meta_SoundManager.h"

namespace mr {

void Meta_SoundManager::play(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = dropSource.get();
    if (!source || !clip) return;
    source->clip = clip;
    source->play();
}

}  // namespace mr
