#pragma once
// The scene's sound object: music by scene index, one-shots on two effect sources, indexed clicks,
// the typing loop and the end-of-race sound, muted by the player's settings. Reached through
// Instance; a second controller in a later scene destroys its own object.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class SoundController : public Component {
public:
    static SoundController* Instance;

    std::vector<Ref<GameObject>> Musics;  // one per scene index, each with a looping source
    Ref<AudioSource> soundSource;
    Ref<AudioSource> soundSource2;
    Ref<AudioSource> typingSourcse;
    std::shared_ptr<AudioClip> zoomSound;
    std::shared_ptr<AudioClip> IconicSound;
    std::shared_ptr<AudioClip> CoinSound;
    std::shared_ptr<AudioClip> cashDropSound;
    std::vector<std::shared_ptr<AudioClip>> clickSounds;
    std::vector<std::shared_ptr<AudioClip>> popupSounds;
    std::vector<std::shared_ptr<AudioClip>> sliderSound;
    std::vector<std::shared_ptr<AudioClip>> scopeSounds;
    Ref<AudioSource> finalActionSource;  // muted with the music

    // What was asked last, for the race's checks and the automation driver.
    int music = -1;                   // the scene index of the music playing, -1 for none
    bool typing = false;              // the typing loop is on
    std::vector<std::string> played;  // names of the recent effects, oldest first (at most 64)

    // Activates music object scene and deactivates the others; -1 silences all.
    void PlayMusic(int scene);
    void PlaySound(const std::shared_ptr<AudioClip>& clip);
    // By clip name from the audio library (synthesised names); an empty name plays nothing.
    void PlaySound(const std::string& clipName);
    void PlaySound2(const std::shared_ptr<AudioClip>& clip);
    void PlaySound2(const std::string& clipName);
    void StopSound2();
    // Index wraps around the list's length.
    void Click(int index);
    void Popup(int index);
    void Slider(int index);
    void Scope(int index);
    void TypingSound(bool isPlay);
    void SetMusic(bool value);
    void SetSoundEffect(bool value);
    void OnFinalAction(bool value);

    void awake() override;
    void onDestroy() override;

private:
    void remember(const std::string& clipName);
    void playIndexed(const std::vector<std::shared_ptr<AudioClip>>& list, int index, const char* listName);
    std::shared_ptr<AudioClip> named(const std::string& clipName) const;
};

// Plays a clip by name on the scene's sound object when there is one.
void playSound(const std::string& clip);

struct SoundControllerDef {
    int musicTracks = 3;  // menu, race, town
};

// Builds the sound object under parent (or as a root) with its sources and synthesised clips.
SoundController& buildSoundController(Engine& engine, GameObject* parent = nullptr,
                                      SoundControllerDef def = {});

}  // namespace mr
