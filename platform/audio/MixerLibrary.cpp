/*
 * Fills the table of SDL_mixer function pointers through which the audio engine calls the library.
 * The browser build takes the addresses of functions linked into the page, while other builds open
 * the shared library and look each function up by name. Both keep the result in a function-local
 * static, so the work is done once and a failure is remembered without a second try. load()
 * reports that failure as null, and get() expects that there was none.
 */
#include "platform/audio/MixerLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include "platform/core/Log.h"

namespace mr {
namespace {

#ifdef __EMSCRIPTEN__
// The browser build links SDL_mixer into the page.
MixerLibrary linked() {
    // The values are matched to the fields by position alone. Mix_Pause and Mix_Resume have the
    // same signature, so swapping them would still compile.
    return MixerLibrary{
        Mix_OpenAudio, Mix_CloseAudio,       Mix_QuerySpec,   Mix_AllocateChannels, Mix_QuickLoad_RAW,
        Mix_FreeChunk, Mix_PlayChannelTimed, Mix_HaltChannel, Mix_Playing,          Mix_GetChunk,
        Mix_Pause,     Mix_Resume,           Mix_Volume};
}
#else
template <typename F>
bool bind(void* library, const char* name, F& function) {
    // F is deduced from the field, so the pointer takes the type SDL_mixer's header declares;
    // dlsym itself checks only the name.
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function) MR_LOG_WARN("AUDIO: SDL_mixer has no %s; the game runs silent", name);
    return function != nullptr;
}

// Null when the library or one of its functions is missing.
const MixerLibrary* loaded() {
    static MixerLibrary mixer;
    // Lazily bound: the loader's lock, which the window's opening needs too, is held for less.
    void* library = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    if (!library) library = dlopen("libSDL2_mixer.so", RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        MR_LOG_WARN("AUDIO: SDL_mixer could not be loaded (%s); the game runs silent. Install SDL2_mixer",
                    dlerror());
        return nullptr;
    }
    // The && chain stops at the first missing function, which keeps the log to one line.
    const bool all =
        bind(library, "Mix_OpenAudio", mixer.openAudio) &&
        bind(library, "Mix_CloseAudio", mixer.closeAudio) &&
        bind(library, "Mix_QuerySpec", mixer.querySpec) &&
        bind(library, "Mix_AllocateChannels", mixer.allocateChannels) &&
        bind(library, "Mix_QuickLoad_RAW", mixer.quickLoadRaw) &&
        bind(library, "Mix_FreeChunk", mixer.freeChunk) &&
        bind(library, "Mix_PlayChannelTimed", mixer.playChannelTimed) &&
        bind(library, "Mix_HaltChannel", mixer.haltChannel) && bind(library, "Mix_Playing", mixer.playing) &&
        bind(library, "Mix_GetChunk", mixer.getChunk) && bind(library, "Mix_Pause", mixer.pause) &&
        bind(library, "Mix_Resume", mixer.resume) && bind(library, "Mix_Volume", mixer.volume);
    return all ? &mixer : nullptr;
}
#endif

}  // namespace

const MixerLibrary* MixerLibrary::load() {
#ifdef __EMSCRIPTEN__
    static const MixerLibrary mixer = linked();
    return &mixer;
#else
    static const MixerLibrary* const mixer = loaded();
    return mixer;
#endif
}

const MixerLibrary& MixerLibrary::get() {
    const MixerLibrary* mixer = load();
    MR_ASSERT(mixer, "SDL_mixer is used only after a device opened");
    return *mixer;
}

}  // namespace mr
