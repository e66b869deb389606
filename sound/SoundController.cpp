/*
 * Plays music, one-shot effects and the typing and final cues through separate AudioSource
 * objects, reached through a single Instance. One-shots given by name are first resolved to a
 * clip, then noted in a short history and played on one of two sources. Music works differently:
 * each track has its own object, and choosing a track means activating that object and
 * deactivating the rest. buildSoundController creates the sources and fills the clip lists that
 * the indexed methods draw from.
 */
#include "sound/SoundController.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mr {

SoundController* SoundController::Instance = nullptr;

void SoundController::awake() {
    // A newcomer removes its own object while another live controller holds the place; one already
    // marked destroyed may be replaced.
    if (Instance && Instance != this && !Instance->isDestroyed()) {
        gameObject().destroy();
        return;
    }
    Instance = this;
}

void SoundController::onDestroy() {
    // The check keeps a discarded duplicate from clearing the pointer to the controller still in
    // use.
    if (Instance == this) Instance = nullptr;
}

void SoundController::PlayMusic(int scene) {
    // The request is stored even when no track matches it. The loop below reuses the name for a
    // local variable, which hides this member there.
    music = scene;
    for (size_t i = 0; i < Musics.size(); ++i)
        if (GameObject* music = Musics[i].get()) music->setActive(static_cast<int>(i) == scene);
    // Only an index past the end is reported. A negative one, such as -1, matches no track and
    // simply silences them all; the cast to int keeps that comparison signed.
    if (scene >= static_cast<int>(Musics.size()))
        MR_LOG_WARN("SOUND: no music object for scene %d (%zu authored); add one to Musics", scene,
                    Musics.size());
}

std::shared_ptr<AudioClip> SoundController::named(const std::string& clipName) const {
    // An empty name becomes a null clip, which the PlaySound overloads quietly ignore.
    if (clipName.empty()) return nullptr;
    return Audio::of(engine()).clip(clipName);
}

void SoundController::PlaySound(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    // The clip is noted before the source is checked, so the history shows what was asked for even
    // when there is no source to play it.
    remember(clip->name);
    if (soundSource) soundSource->playOneShot(clip);
}

void SoundController::remember(const std::string& clipName) {
    // Keeps the latest 64 names by dropping the oldest.
    if (played.size() >= 64) played.erase(played.begin());
    played.push_back(clipName);
}

void SoundController::PlaySound(const std::string& clipName) {
    PlaySound(named(clipName));
}

void SoundController::PlaySound2(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) return;
    remember(clip->name);
    // A source of its own lets StopSound2 cut these clips short without touching those started by
    // PlaySound.
    if (soundSource2) soundSource2->playOneShot(clip);
}

void SoundController::PlaySound2(const std::string& clipName) {
    PlaySound2(named(clipName));
}

void SoundController::StopSound2() {
    if (soundSource2) soundSource2->stop();
}

void SoundController::playIndexed(const std::vector<std::shared_ptr<AudioClip>>& list, int index,
                                  const char* listName) {
    if (list.empty()) {
        MR_LOG_WARN("SOUND: %s is empty; author at least one clip", listName);
        return;
    }
    const int n = static_cast<int>(list.size());
    // Wraps any index into the list. The % operator keeps the sign in C++, hence the added n: with
    // 6 clips, -1 picks 5 and 7 picks 1.
    PlaySound(list[static_cast<size_t>(((index % n) + n) % n)]);
}

void SoundController::Click(int index) {
    playIndexed(clickSounds, index, "clickSounds");
}
void SoundController::Popup(int index) {
    playIndexed(popupSounds, index, "popupSounds");
}
void SoundController::Slider(int index) {
    playIndexed(sliderSound, index, "sliderSound");
}
void SoundController::Scope(int index) {
    playIndexed(scopeSounds, index, "scopeSounds");
}

void SoundController::TypingSound(bool isPlay) {
    typing = isPlay;
    // From here on the name means the source and hides the flag just set above.
    AudioSource* typing = typingSourcse.get();
    if (!typing) return;
    if (!isPlay) {
        typing->stop();
    } else if (!typing->isPlaying()) {
        // Reached only when the source is idle, so repeated calls with true do not restart the
        // loop.
        typing->play();
    }
}

// Tracks that are switched off are muted too, so one activated later still obeys the setting. The
// final cue follows the music setting, not the one for effects.
void SoundController::SetMusic(bool value) {
    for (auto& music : Musics)
        if (GameObject* o = music.get())
            if (auto* source = o->getComponent<AudioSource>()) source->mute = !value;
    if (finalActionSource) finalActionSource->mute = !value;
}

void SoundController::SetSoundEffect(bool value) {
    if (soundSource) soundSource->mute = !value;
    if (soundSource2) soundSource2->mute = !value;
}

void SoundController::OnFinalAction(bool value) {
    AudioSource* final = finalActionSource.get();
    if (!final) return;
    if (!value) {
        final->stop();
    } else if (!final->isPlaying()) {
        final->play();
    }
}

// Does nothing while no controller exists, so callers need not check.
void playSound(const std::string& clip) {
    if (SoundController::Instance) SoundController::Instance->PlaySound(clip);
}

namespace {

AudioSource& addSource(GameObject& parent, const std::string& name, std::shared_ptr<AudioClip> clip = nullptr,
                       bool loop = false, float volume = 1.0f) {
    // Each source gets a child object of its own, which is what lets PlayMusic switch tracks
    // separately.
    auto& source = parent.createChild(name).addComponent<AudioSource>();
    source.clip = std::move(clip);
    source.loop = loop;
    source.volume = volume;
    return source;
}

}  // namespace

SoundController& buildSoundController(Engine& engine, GameObject* parent, SoundControllerDef def) {
    Audio& audio = Audio::of(engine);
    GameObject& root =
        parent ? parent->createChild("SoundController") : engine.createObject("SoundController");
    auto& sound = root.addComponent<SoundController>();

    // Track 0 plays in the menu, 1 is kept silent for the race (it calls PlayMusic(-1)), 2 in the town.
    const char* tracks[] = {"musicMenu", "musicMenu", "musicTown"};
    for (int i = 0; i < def.musicTracks; ++i) {
        // A count above three starts the names over, so a fourth track uses musicMenu again.
        auto& music = addSource(root, "Music" + std::to_string(i), audio.clip(tracks[i % 3]), true, 0.45f);
        music.playOnAwake = true;
        // Tracks start switched off and wait for PlayMusic to activate one.
        music.gameObject().setActive(false);
        sound.Musics.push_back(music.gameObject().ref());
    }
    sound.soundSource = refOf(&addSource(root, "soundSource"));
    sound.soundSource2 = refOf(&addSource(root, "soundSource2"));
    sound.typingSourcse = refOf(&addSource(root, "typingSourcse", audio.clip("typing"), true, 0.6f));
    sound.finalActionSource = refOf(&addSource(root, "finalActionSource", audio.clip("fanfare")));

    sound.zoomSound = audio.clip("zoom");
    sound.IconicSound = audio.clip("fanfare");
    sound.CoinSound = audio.clip("coin");
    sound.cashDropSound = audio.clip("cashDrop");
    // The clips are named click0 to click5, and Click picks among them by index.
    for (int i = 0; i < 6; ++i) sound.clickSounds.push_back(audio.clip("click" + std::to_string(i)));
    sound.popupSounds = {audio.clip("popupOpen"), audio.clip("popupClose")};
    sound.sliderSound = {audio.clip("whoosh")};
    sound.scopeSounds = {audio.clip("zoom"), audio.clip("whoosh")};
    return sound;
}

}  // namespace mr
