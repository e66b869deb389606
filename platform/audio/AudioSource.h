#pragma once
// A component that plays clips: one main clip (play, loop, pause) plus any number of one-shots on
// top. Settings are plain fields; changes to volume and mute reach sounds under way within the
// frame, pitch applies to sounds started after the change. Disabling the component or
// deactivating its object stops everything it plays.

#include <memory>
#include <optional>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Component.h"

namespace mr {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;       // 0..1
    bool mute = false;         // silences, keeps everything running
    float pitch = 1.0f;        // playback speed, 0.1..4
    bool playOnAwake = false;  // plays clip each time the source becomes active and enabled

    // Plays clip from the start (restarts it if it plays). Refused with a log line on an inactive
    // or disabled source; nothing happens without a clip.
    void play();
    // Plays another clip once on top, at volume * volumeScale; stop() ends it too.
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    void stop();
    // Holds every sound under way where it is; new sounds start unpaused.
    void pause();
    void unPause();
    // The main clip plays (not paused); one-shots do not count.
    bool isPlaying() const { return main_.has_value() && !main_->paused; }
    // Position in the main clip, seconds; 0 when stopped.
    float time() const { return main_ ? static_cast<float>(main_->time) : 0.0f; }
    // Sounds of this source under way, main clip and one-shots, paused or not.
    size_t voiceCount() const { return (main_ ? 1 : 0) + oneShots_.size(); }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class Audio;
    // Active and enabled, though onEnable may still be pending (a scene under construction).
    bool canSound() const;
    bool canPlay(const char* what) const;
    void silence();  // ends every sound, stays attached
    void setPaused(bool paused);
    float effectiveVolume(const AudioVoice& voice) const;

    Audio* audio_ = nullptr;  // set while sounds are under way
    std::optional<AudioVoice> main_;
    std::vector<AudioVoice> oneShots_;
};

}  // namespace mr
