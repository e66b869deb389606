// SDL_mixer is not part of the launch: the first device opening loads it, on the worker that opens
// the device at start-up, and a sound begun meanwhile is heard on it. This executable does not link
// SDL_mixer, as the game does not.

#include <gtest/gtest.h>
#include <link.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace mr;

namespace {

bool mixerLoaded() {
    bool found = false;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libSDL2_mixer"))
                *static_cast<bool*>(data) = true;
            return 0;
        },
        &found);
    return found;
}

TEST(MixerLoading, TheStartUpDeviceLoadsTheMixerAndASoundBegunMeanwhileIsHeard) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a silent device every machine has
    EXPECT_FALSE(mixerLoaded()) << "SDL_mixer came with the program";

    Engine engine;
    Audio& audio = Audio::startInBackground(engine);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->channels = 1;
    clip->frequency = 44100;
    clip->samples.resize(44100);
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = static_cast<int16_t>(8000.0 * std::sin(0.1 * static_cast<double>(i)));
    auto& source = engine.createObject("Speaker").addComponent<AudioSource>();
    source.clip = clip;
    source.play();
    engine.advance(0.1f, 0.01f);

    ASSERT_TRUE(audio.hasDevice());
    EXPECT_TRUE(mixerLoaded());
    engine.advance(0.01f, 0.01f);
    int busy = 0;
    for (int ch = 0; ch < Audio::kChannels; ++ch) busy += MixerLibrary::get().playing(ch) ? 1 : 0;
    EXPECT_EQ(busy, 1);
    EXPECT_TRUE(source.isPlaying());
}

}  // namespace
