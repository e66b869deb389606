/*
 * Turns a source's settings into voices that the audio system runs. A source has at most one main
 * voice, replaced by each play(), and a list of one-shots that overlap freely. Starting a voice
 * attaches the source to the audio system; stopping ends the voices and detaches it, which also
 * happens on disable and destruction.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace mr {
namespace {

// frames() runs the clip's maker if it has not run, so this check can make the clip on the calling
// thread.
bool playable(const std::shared_ptr<AudioClip>& clip) {
    return clip && clip->frames() > 0 && clip->frequency > 0;
}

}  // namespace

AudioSource::~AudioSource() {
    stop();
}

bool AudioSource::canPlay(const char* what) const {
    if (canSound()) return true;
    MR_LOG_WARN(
        "AUDIO: %s on the inactive source of '%s' ignored; activate the object and enable the source first",
        what, gameObject().name().c_str());
    return false;
}

// Only the source's volume is capped at 1: volume 1.5 with scale 0.5 gives 0.5, but volume 1 with
// scale 2 gives 2.
float AudioSource::effectiveVolume(const AudioVoice& voice) const {
    return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * voice.volumeScale;
}

void AudioSource::play() {
    if (!canPlay("play") || !clip) return;
    Audio& audio = Audio::of(engine());
    // playable() would make the clip here and hold up the frame, so an unmade clip goes to a
    // worker and skips that check.
    if (audio.clipsInBackground_ && !clip->ready())
        audio.makeOnWorker(clip);
    else if (!playable(clip))
        return;
    // The old voice must be ended before emplace() overwrites it, as its mixer channel is recorded
    // only there.
    if (main_) audio.endVoice(*main_, true);
    main_.emplace(AudioVoice{.clip = clip, .pitch = std::clamp(pitch, 0.1f, 4.0f)});
    audio.attach(*this);
    audio.startVoice(*main_, effectiveVolume(*main_), loop);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!canPlay("playOneShot") || !playable(oneShot)) return;
    Audio& audio = Audio::of(engine());
    AudioVoice& v = oneShots_.emplace_back(AudioVoice{.clip = std::move(oneShot),
                                                      .pitch = std::clamp(pitch, 0.1f, 4.0f),
                                                      .volumeScale = std::max(0.0f, volumeScale)});
    audio.attach(*this);
    audio.startVoice(v, effectiveVolume(v), false);
}

void AudioSource::stop() {
    if (!audio_) return;
    silence();
    audio_->detach(*this);
}

bool AudioSource::canSound() const {
    return !isDestroyed() && enabled() && gameObject().activeInHierarchy();
}

// Needs audio_ set, which stop() checks. Voices are ended before they are dropped, while their
// channels are still known.
void AudioSource::silence() {
    if (main_) audio_->endVoice(*main_, true);
    for (AudioVoice& v : oneShots_) audio_->endVoice(v, true);
    main_.reset();
    oneShots_.clear();
}

void AudioSource::pause() {
    setPaused(true);
}
void AudioSource::unPause() {
    setPaused(false);
}

// Reaches only the voices under way now; one started later begins unpaused.
void AudioSource::setPaused(bool paused) {
    if (!audio_) return;
    auto hold = [&](AudioVoice& v) {
        v.paused = paused;
        audio_->pauseVoice(v, paused);
    };
    if (main_) hold(*main_);
    for (AudioVoice& v : oneShots_) hold(v);
}

// Disabling drops the voices, so enabling again plays the clip from its start.
void AudioSource::onEnable() {
    if (playOnAwake && !main_) play();
}

void AudioSource::onDisable() {
    stop();
}
void AudioSource::onDestroy() {
    stop();
}

}  // namespace mr
