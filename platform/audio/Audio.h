#pragma once
// The audio engine system: opens the mixer once, keeps the clip library and plays the sources'
// sounds. Every sound also runs on a logical clock (unscaled engine time times pitch), and that
// clock alone decides isPlaying and time: game logic and tests behave the same with a real device,
// with SDL_AUDIODRIVER=dummy, or with no device at all (then one "AUDIO: ..." line is logged and
// everything stays silent). Audio ignores the time scale, so music goes on in the pause menu.
//
//   auto& audio = Audio::of(engine);
//   source.playOneShot(audio.clip("click0"));

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

namespace mr {

class AudioSource;

// One sound under way on a source.
struct AudioVoice {
    std::shared_ptr<AudioClip> clip;
    double time = 0.0;  // clip seconds played
    float pitch = 1.0f;
    float volumeScale = 1.0f;
    uint64_t id = 0;
    uint64_t startFrame = 0;  // its clock runs from the next frame on, wherever in a frame it began
    int channel = -1;         // mixer channel, -1 when silent
    bool channelLoops = false;
    bool paused = false;
    int appliedVolume = -1;  // last mixer volume set, 0..128
};

// A sound under way, as tests and the automation driver see it.
struct SoundInfo {
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
    bool oneShot = false;
    bool paused = false;
    float time = 0.0f;  // seconds into the clip
};

class Audio : public EngineSystem {
public:
    explicit Audio(Engine& engine, bool openInBackground = false);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The engine's audio system, created (and the device opened) on first use.
    static Audio& of(Engine& engine);
    // The game's start-up: as of(), but the device opens on a worker, because a driver probing for
    // sound cards can take a tenth of a second; the first sound played (or hasDevice) waits for it.
    static Audio& startInBackground(Engine& engine);

    // False when no device could be opened; sounds then run on their clocks only.
    bool hasDevice() const;

    // The clip registered under name. Names of the synthesiser (Synth.h) are made on first use;
    // an unknown name logs one line and returns nullptr, which plays nothing.
    std::shared_ptr<AudioClip> clip(std::string_view name);
    // Registers a clip under its name, replacing one of the same name.
    void addClip(std::shared_ptr<AudioClip> clip);
    // Starts making every synthesised clip on a worker thread, so that later requests find them
    // made (call at start-up; it returns at once).
    void loadSynthClips();
    // A window's game sets this before its first frame: music whose samples are still to be made
    // starts at once on its clock while a worker makes them (the menu's took ~10 ms of the frame
    // that started it), and is heard from where its clock is once they are made. Without worker
    // threads it does nothing.
    void makeClipsInBackground(bool on);

    // Every sound under way, paused ones included, in the order the sources began.
    std::vector<SoundInfo> sounds() const;

    void beforeUpdate() override;
    void afterLateUpdate() override;

    static constexpr int kChannels = 48;

private:
    friend class AudioSource;
    struct Device;

    void attach(AudioSource& source);
    void detach(AudioSource& source);
    void startVoice(AudioVoice& voice, float volume, bool loop);
    void endVoice(AudioVoice& voice, bool cut);
    void pauseVoice(const AudioVoice& voice, bool paused);
    void applyVolume(AudioVoice& voice, float volume);
    void advance(double seconds);

    // The device once its opening is done (waits for the worker that opens it).
    Device* device() const;
    // Takes over a device the worker has opened, with the sounds begun meanwhile.
    void adoptOpenedDevice();
    // Voices the device has not taken yet are started from their clocks: all of them, or only
    // those playing a clip in only.
    void startVoicesUnderway(const std::vector<std::shared_ptr<AudioClip>>* only = nullptr);
    // Hands clip to a worker to make, unless one already is.
    void makeOnWorker(const std::shared_ptr<AudioClip>& clip);
    // Starts the voices whose clips the workers have made since the last frame.
    void startMadeClips();

    Engine& engine_;
    mutable std::thread opener_;
    std::atomic<bool> openDone_{false};
    mutable std::unique_ptr<Device> opened_;  // the worker's result, taken over by device()
    mutable std::unique_ptr<Device> device_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::vector<AudioSource*> sources_;  // sources with sounds under way
    uint64_t nextVoiceId_ = 1;
    bool clipsInBackground_ = false;
    std::vector<std::shared_ptr<AudioClip>> making_;  // clips a worker makes
};

}  // namespace mr
