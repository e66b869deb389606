#pragma once
// SDL_mixer's functions the audio engine calls. On the desktop the library is loaded when the first
// device opens (on the opener's worker), not at launch: it needs about thirty codec libraries the
// game never uses, and loading them cost the start-up about 9 ms before its first frame.

#include <SDL_mixer.h>

namespace mr {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) openAudio = nullptr;
    decltype(&Mix_CloseAudio) closeAudio = nullptr;
    decltype(&Mix_QuerySpec) querySpec = nullptr;
    decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
    decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) freeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) haltChannel = nullptr;
    decltype(&Mix_Playing) playing = nullptr;
    decltype(&Mix_GetChunk) getChunk = nullptr;
    decltype(&Mix_Pause) pause = nullptr;
    decltype(&Mix_Resume) resume = nullptr;
    decltype(&Mix_Volume) volume = nullptr;

    // Loads the library once per process (any thread); nullptr, with one log line saying why, when
    // it is missing or lacks a function.
    static const MixerLibrary* load();
    // The functions, once load() has succeeded.
    static const MixerLibrary& get();
};

}  // namespace mr
