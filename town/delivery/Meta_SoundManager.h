#pragma once
// The district's drop sounds: low carried cash, and the last papers of a building.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace mr {

class Meta_SoundManager : public Component {
public:
    std::shared_ptr<AudioClip> dropSound, dropSoundSecondLast, dropSoundLast;
    Ref<AudioSource> dropSource;

    void PlayDropSound() { play(dropSound); }
    void PlayDropSound_SecondLast() { play(dropSoundSecondLast); }
    void PlayDropSound_Last() { play(dropSoundLast); }

private:
    void play(const std::shared_ptr<AudioClip>& clip);
};

}  // namespace mr
