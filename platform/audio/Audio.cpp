#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <future>
#include <map>
#include <mutex>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"

namespace mr {
namespace {

// Frame times add up in float; a sound within a microsecond of its end has ended.
constexpr double kEndSlack = 1e-6;

const MixerLibrary& mix() {
    return MixerLibrary::get();
}

bool validClip(const AudioClip& clip) {
    clip.prepare();
    return clip.channels >= 1 && clip.channels <= 8 && clip.frequency > 0 && clip.frames() > 0 &&
           clip.samples.size() % static_cast<size_t>(clip.channels) == 0;
}

}  // namespace

struct Audio::Device {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    std::vector<uint64_t> owner = std::vector<uint64_t>(kChannels, 0);  // voice id per channel, 0 free
    struct Cached {
        std::weak_ptr<AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    std::map<std::pair<const AudioClip*, int>, Cached> chunks;  // by clip and pitch in thousandths
    // The rest of a cached chunk from some point on, for a sound that began before the device was
    // open; it views the cached chunk's samples and is freed once its channel plays something else.
    struct Tail {
        int channel;
        Mix_Chunk* view;
        const Mix_Chunk* of;
    };
    std::vector<Tail> tails;
    bool warnedBusy = false;

    static std::unique_ptr<Device> open() {
        if (!MixerLibrary::load()) return nullptr;
        // SDL_mixer's channels belong to the process: the first Audio alive takes the device, any
        // other (a second engine in the same process) runs on its clocks only.
        if (mix().querySpec(nullptr, nullptr, nullptr) != 0) {
            MR_LOG_DEBUG("AUDIO: the device belongs to another engine in this process; this one runs silent");
            return nullptr;
        }
        // A machine without sound fails the same way every time, after probing for sound cards for
        // up to a tenth of a second: one probe per process and driver setting is enough.
        const char* hint = std::getenv("SDL_AUDIODRIVER");
        const std::string driverSetting = hint ? hint : "";
        static std::mutex failedMutex;
        static std::map<std::string, std::string> failed;  // driver setting -> why it failed
        {
            std::lock_guard lock(failedMutex);
            if (auto it = failed.find(driverSetting); it != failed.end()) {
                MR_LOG_WARN("%s", it->second.c_str());
                return nullptr;
            }
        }
        auto fail = [&](const std::string& why) {
            MR_LOG_WARN("%s", why.c_str());
            std::lock_guard lock(failedMutex);
            failed[driverSetting] = why;
            return nullptr;
        };
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return fail(std::string("AUDIO: no audio device (") + SDL_GetError() +
                        "); the game runs silent. Set SDL_AUDIODRIVER to a working driver (pulseaudio, alsa, "
                        "dummy) to change this");
        // The dummy driver waits a whole buffer per pass and twice that to close; nobody hears it, so
        // a short buffer keeps the many engines of a test run quick. Real devices get a safe one.
        const char* driver = SDL_GetCurrentAudioDriver();
        const int bufferFrames = driver && std::strcmp(driver, "dummy") == 0 ? 256 : 1024;
        if (mix().openAudio(44100, AUDIO_S16SYS, 2, bufferFrames) != 0) {
            std::string why = std::string("AUDIO: cannot open the audio device (") + Mix_GetError() +
                              "); the game runs silent. Free the device or set SDL_AUDIODRIVER=dummy";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return fail(why);
        }
        auto device = std::make_unique<Device>();
        mix().allocateChannels(kChannels);
        mix().querySpec(&device->frequency, &device->format, &device->channels);
        return device;
    }

    ~Device() {
        mix().haltChannel(-1);
        for (const Tail& t : tails) delete t.view;
        for (auto& [key, cached] : chunks) mix().freeChunk(cached.chunk);
        mix().closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // The clip in the device's format, resampled so that it plays at pitch; made once and kept.
    Mix_Chunk* chunkFor(const std::shared_ptr<AudioClip>& clip, float pitch) {
        const std::pair key{clip.get(), static_cast<int>(std::lround(pitch * 1000.0f))};
        if (auto it = chunks.find(key); it != chunks.end()) {
            if (it->second.clip.lock() == clip) return it->second.chunk;
            forget(it);  // an old clip that lived at the same address
        }
        dropDeadClips();
        Mix_Chunk* chunk = convert(*clip, pitch);
        if (chunk) chunks[key] = Cached{clip, chunk};
        return chunk;
    }

    Mix_Chunk* convert(const AudioClip& clip, float pitch) const {
        // Claiming a higher source rate makes the converter shorten the sound: that is the pitch.
        const int sourceRate =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(clip.frequency) * pitch)));
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), sourceRate, format,
                              static_cast<Uint8>(channels), frequency) < 0) {
            MR_LOG_WARN("AUDIO: clip '%s' cannot be converted (%s); it plays silent", clip.name.c_str(),
                        SDL_GetError());
            return nullptr;
        }
        const size_t bytes = clip.samples.size() * sizeof(int16_t);
        cvt.len = static_cast<int>(bytes);
        cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(std::max(1, cvt.len_mult))));
        if (!cvt.buf) return nullptr;
        std::memcpy(cvt.buf, clip.samples.data(), bytes);
        Uint32 length = static_cast<Uint32>(bytes);
        if (cvt.needed) {
            if (SDL_ConvertAudio(&cvt) != 0) {
                MR_LOG_WARN("AUDIO: clip '%s' cannot be converted (%s); it plays silent", clip.name.c_str(),
                            SDL_GetError());
                SDL_free(cvt.buf);
                return nullptr;
            }
            length = static_cast<Uint32>(cvt.len_cvt);
        }
        Mix_Chunk* chunk = mix().quickLoadRaw(cvt.buf, length);
        if (!chunk) {
            SDL_free(cvt.buf);
            return nullptr;
        }
        chunk->allocated = 1;  // Mix_FreeChunk releases the converted buffer with the chunk
        return chunk;
    }

    // Plays chunk on channel from seconds into it.
    bool playFrom(int channel, Mix_Chunk* chunk, double seconds) {
        const Uint32 frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(format) / 8 * channels);
        const auto skip = static_cast<Uint32>(std::max(0.0, seconds) * frequency) * frameBytes;
        if (skip == 0) return mix().playChannelTimed(channel, chunk, 0, -1) >= 0;
        if (skip >= chunk->alen) return false;
        auto* view = new Mix_Chunk{0, chunk->abuf + skip, chunk->alen - skip, chunk->volume};
        if (mix().playChannelTimed(channel, view, 0, -1) < 0) {
            delete view;
            return false;
        }
        tails.push_back({channel, view, chunk});
        return true;
    }

    // Frees the views no channel plays any more (halting those that view a chunk about to go).
    void dropTails(const Mix_Chunk* going = nullptr) {
        std::erase_if(tails, [&](const Tail& t) {
            if (t.of == going) mix().haltChannel(t.channel);
            if (t.of != going && mix().playing(t.channel) && mix().getChunk(t.channel) == t.view)
                return false;
            delete t.view;
            return true;
        });
    }

    void forget(std::map<std::pair<const AudioClip*, int>, Cached>::iterator it) {
        dropTails(it->second.chunk);
        for (int ch = 0; ch < kChannels; ++ch)
            if (mix().getChunk(ch) == it->second.chunk) mix().haltChannel(ch);
        mix().freeChunk(it->second.chunk);
        chunks.erase(it);
    }

    void dropDeadClips() {
        for (auto it = chunks.begin(); it != chunks.end();) {
            auto next = std::next(it);
            if (it->second.clip.expired()) forget(it);
            it = next;
        }
    }

    // A silent channel first, else one whose sound ran out on the clock but still drains its tail.
    int acquire(uint64_t voiceId) {
        if (!tails.empty()) dropTails();
        int draining = -1;
        for (int ch = 0; ch < kChannels; ++ch) {
            if (owner[static_cast<size_t>(ch)] != 0) continue;
            if (!mix().playing(ch)) {
                owner[static_cast<size_t>(ch)] = voiceId;
                return ch;
            }
            if (draining < 0) draining = ch;
        }
        if (draining >= 0) {
            mix().haltChannel(draining);
            owner[static_cast<size_t>(draining)] = voiceId;
            return draining;
        }
        if (!warnedBusy) {
            warnedBusy = true;
            MR_LOG_WARN("AUDIO: all %d mixer channels are busy; further sounds run silent until some end",
                        kChannels);
        }
        return -1;
    }

    void release(int channel, bool cut) {
        owner[static_cast<size_t>(channel)] = 0;
        if (cut) mix().haltChannel(channel);
    }
};

namespace {
// The last device opening started in this process: each one waits for the one before, so the
// first engine alive gets the device whatever the workers' timing.
std::mutex g_openOrder;
std::shared_future<void> g_lastOpening;
}  // namespace

Audio::Audio(Engine& engine, bool openInBackground) : engine_(engine) {
    std::lock_guard lock(g_openOrder);
    std::shared_future<void> before = g_lastOpening;
    if (!openInBackground || !kHasWorkerThreads) {
        if (before.valid()) before.wait();
        device_ = Device::open();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    g_lastOpening = done->get_future().share();
    opener_ = std::thread([this, before, done] {
        if (before.valid()) before.wait();
        opened_ = Device::open();
        SDL_TLSCleanup();  // this thread is not SDL's own, so nothing else frees what SDL kept for it
        openDone_ = true;
        done->set_value();
    });
}

Audio::Device* Audio::device() const {
    if (opener_.joinable()) {
        opener_.join();
        device_ = std::move(opened_);
        if (device_) const_cast<Audio*>(this)->startVoicesUnderway();
    }
    return device_.get();
}

void Audio::adoptOpenedDevice() {
    if (opener_.joinable() && openDone_) device();
}

// Sounds begun while the device opened ran on their clocks; they are heard from where they are.
void Audio::startVoicesUnderway(const std::vector<std::shared_ptr<AudioClip>>* only) {
    for (AudioSource* s : sources_) {
        auto start = [&](AudioVoice& v) {
            if (v.channel >= 0 || !v.clip->ready()) return;
            if (only && std::find(only->begin(), only->end(), v.clip) == only->end()) return;
            if (!validClip(*v.clip)) return;
            Mix_Chunk* chunk = device_->chunkFor(v.clip, v.pitch);
            const int channel = chunk ? device_->acquire(v.id) : -1;
            if (channel < 0) return;
            if (!device_->playFrom(channel, chunk, v.time / v.pitch)) {
                device_->release(channel, false);
                return;
            }
            v.channel = channel;
            v.channelLoops = false;  // a loop goes round from its start when its clock wraps
            v.appliedVolume = -1;
            applyVolume(v, s->effectiveVolume(v));
            if (v.paused) mix().pause(channel);
        };
        if (s->main_) start(*s->main_);
        for (AudioVoice& v : s->oneShots_) start(v);
    }
}

Audio::~Audio() {
    device();
    for (AudioSource* s : sources_) {
        s->audio_ = nullptr;
        s->main_.reset();
        s->oneShots_.clear();
    }
}

Audio& Audio::of(Engine& engine) {
    if (Audio* audio = engine.system<Audio>()) return *audio;
    return engine.addSystem<Audio>(engine);
}

Audio& Audio::startInBackground(Engine& engine) {
    if (Audio* audio = engine.system<Audio>()) return *audio;
    return engine.addSystem<Audio>(engine, true);
}

bool Audio::hasDevice() const {
    return device() != nullptr;
}

std::shared_ptr<AudioClip> Audio::clip(std::string_view name) {
    const std::string key(name);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    if (auto made = synth::shared(name)) {
        clips_[key] = made;
        return made;
    }
    MR_LOG_WARN("AUDIO: no clip named '%s'; register it with addClip or use a synthesised name (Synth.h)",
                key.c_str());
    return nullptr;
}

void Audio::addClip(std::shared_ptr<AudioClip> clip) {
    if (!clip || clip->name.empty()) {
        MR_LOG_WARN("AUDIO: addClip needs a clip with a name; nothing registered");
        return;
    }
    clips_[clip->name] = std::move(clip);
}

void Audio::loadSynthClips() {
    synth::prepareAll();
}

void Audio::makeClipsInBackground(bool on) {
    clipsInBackground_ = on && kHasWorkerThreads;
}

void Audio::makeOnWorker(const std::shared_ptr<AudioClip>& clip) {
    if (std::find(making_.begin(), making_.end(), clip) != making_.end()) return;
    making_.push_back(clip);
    // Detached: the clip is shared with the worker, and a process ending mid-way loses nothing.
    std::thread([clip] { clip->prepare(); }).detach();
}

void Audio::startMadeClips() {
    if (making_.empty()) return;
    std::vector<std::shared_ptr<AudioClip>> made;
    std::erase_if(making_, [&](const std::shared_ptr<AudioClip>& clip) {
        if (!clip->ready()) return false;
        made.push_back(clip);
        return true;
    });
    // While the device still opens, its adoption starts them with the rest.
    if (!made.empty() && device_ && !opener_.joinable()) startVoicesUnderway(&made);
}

std::vector<SoundInfo> Audio::sounds() const {
    std::vector<SoundInfo> out;
    for (AudioSource* s : sources_) {
        auto info = [&](const AudioVoice& v, bool oneShot) {
            out.push_back(SoundInfo{s, v.clip, oneShot, v.paused, static_cast<float>(v.time)});
        };
        if (s->main_) info(*s->main_, false);
        for (const AudioVoice& v : s->oneShots_) info(v, true);
    }
    return out;
}

void Audio::attach(AudioSource& source) {
    if (source.audio_) return;
    source.audio_ = this;
    sources_.push_back(&source);
}

void Audio::detach(AudioSource& source) {
    std::erase(sources_, &source);
    source.audio_ = nullptr;
}

void Audio::startVoice(AudioVoice& voice, float volume, bool loop) {
    voice.id = nextVoiceId_++;
    voice.startFrame = engine_.time().frameCount();
    // A device still opening takes the sound over when it is ready (startVoicesUnderway).
    if (opener_.joinable() && !openDone_) return;
    // A clip still being made is started by startMadeClips once it is.
    if (!voice.clip->ready()) return;
    if (!device() || voice.channel >= 0 || !validClip(*voice.clip)) return;
    Mix_Chunk* chunk = device_->chunkFor(voice.clip, voice.pitch);
    if (!chunk) return;
    const int channel = device_->acquire(voice.id);
    if (channel < 0) return;
    voice.channel = channel;
    voice.appliedVolume = -1;
    applyVolume(voice, volume);
    if (mix().playChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) {
        MR_LOG_WARN("AUDIO: mixer refused clip '%s' (%s); it plays silent", voice.clip->name.c_str(),
                    Mix_GetError());
        device_->release(channel, false);
        voice.channel = -1;
        return;
    }
    voice.channelLoops = loop;
}

void Audio::endVoice(AudioVoice& voice, bool cut) {
    if (voice.channel >= 0 && device_) device_->release(voice.channel, cut);
    voice.channel = -1;
}

void Audio::pauseVoice(const AudioVoice& voice, bool paused) {
    if (voice.channel < 0 || !device_) return;
    if (paused)
        mix().pause(voice.channel);
    else
        mix().resume(voice.channel);
}

void Audio::applyVolume(AudioVoice& voice, float volume) {
    if (voice.channel < 0 || !device_) return;
    const int level = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (level == voice.appliedVolume) return;
    voice.appliedVolume = level;
    mix().volume(voice.channel, level);
}

void Audio::advance(double seconds) {
    const uint64_t frame = engine_.time().frameCount();
    for (AudioSource* s : sources_) {
        // Switched off before its onEnable ever ran, so no onDisable stopped it.
        if (!s->canSound()) s->silence();
        if (s->main_ && !s->main_->paused && s->main_->startFrame != frame) {
            AudioVoice& v = *s->main_;
            v.time += seconds * v.pitch;
            // Until its clip is made a voice runs on its clock; its end is judged once it is.
            const double length = v.clip->ready() ? v.clip->length() : 0.0;
            if (v.clip->ready() && v.time >= length - kEndSlack) {
                if (s->loop && length > 0.0) {
                    v.time = std::fmod(v.time, length);
                    // Looping switched on while it played: the channel must loop from here on.
                    if (v.channel >= 0 && !v.channelLoops) {
                        if (Mix_Chunk* chunk = device_->chunkFor(v.clip, v.pitch)) {
                            mix().playChannelTimed(v.channel, chunk, -1, -1);
                            v.channelLoops = true;
                        }
                    }
                } else {
                    endVoice(v, v.channelLoops);
                    s->main_.reset();
                }
            }
        }
        std::erase_if(s->oneShots_, [&](AudioVoice& v) {
            if (v.paused || v.startFrame == frame) return false;
            v.time += seconds * v.pitch;
            if (v.time < v.clip->length() - kEndSlack) return false;
            endVoice(v, false);
            return true;
        });
    }
    std::erase_if(sources_, [](AudioSource* s) {
        if (s->voiceCount() > 0) return false;
        s->audio_ = nullptr;
        return true;
    });
}

void Audio::beforeUpdate() {
    adoptOpenedDevice();
    advance(engine_.time().unscaledDeltaTime());
    // After advance, so a loop that went round while its clip was made starts where its clock is.
    startMadeClips();
}

void Audio::afterLateUpdate() {
    for (AudioSource* s : sources_) {
        if (s->main_) applyVolume(*s->main_, s->effectiveVolume(*s->main_));
        for (AudioVoice& v : s->oneShots_) applyVolume(v, s->effectiveVolume(v));
    }
}

}  // namespace mr
