// The sound controller: clicks by index with wrap-around, music by scene and the mute settings.

#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "sound/SoundComponent.h"
#include "sound/SoundController.h"

namespace mr {
namespace {

// Each test gets a fresh engine with one controller built on it, calls the controller directly and
// reads the state of its audio sources. Playing and muting are checked apart, since a muted source
// can still be playing. Time moves on only where a test advances or ticks the engine.
class Sound : public ::testing::Test {
protected:
    Sound() : sound(buildSoundController(engine)) {}
    // Must stay declared before sound: members initialise in declaration order, and sound is built
    // from engine.
    Engine engine;
    SoundController& sound;
};

TEST_F(Sound, ClickWrapsAroundTheList) {
    ASSERT_EQ(sound.clickSounds.size(), 6u);
    // With six clips, 7 wraps to 1 and 12 to 0. C++ gives -1 % 6 as -1, so a bare remainder would
    // not reach the expected 5.
    const struct { int index, expected; } cases[] = {{0, 0}, {5, 5}, {7, 1}, {12, 0}, {-1, 5}};
    for (auto c : cases) {
        // Clears the previous case's voice, so the count of one belongs to this click.
        sound.soundSource->stop();
        sound.Click(c.index);
        ASSERT_EQ(sound.soundSource->voiceCount(), 1u) << c.index;
        EXPECT_EQ(sound.clickSounds[c.expected]->name, "click" + std::to_string(c.expected)) << c.index;
    }
}

TEST_F(Sound, PlayMusicActivatesOneTrackAndMinusOneSilencesAll) {
    sound.PlayMusic(0);
    EXPECT_TRUE(sound.Musics[0]->activeSelf());
    EXPECT_TRUE(sound.Musics[0]->getComponent<AudioSource>()->isPlaying());
    EXPECT_FALSE(sound.Musics[1]->activeSelf());
    sound.PlayMusic(-1);
    for (auto& m : sound.Musics) EXPECT_FALSE(m->activeSelf());
}

TEST_F(Sound, MusicOffMutesTracksAndTheFinalSoundAndALaterTrackStartsMuted) {
    sound.SetMusic(false);
    sound.OnFinalAction(false);
    EXPECT_FALSE(sound.finalActionSource->isPlaying());
    EXPECT_TRUE(sound.finalActionSource->mute);
    // The track starts after the setting changed, so it has to pick up the mute on starting.
    sound.PlayMusic(0);
    auto* track = sound.Musics[0]->getComponent<AudioSource>();
    EXPECT_TRUE(track->isPlaying());
    EXPECT_TRUE(track->mute);
    sound.SetMusic(true);
    EXPECT_FALSE(track->mute);
    EXPECT_FALSE(sound.finalActionSource->mute);
}

TEST_F(Sound, EffectsOffMutesBothEffectSourcesButNotTyping) {
    sound.SetSoundEffect(false);
    EXPECT_TRUE(sound.soundSource->mute);
    EXPECT_TRUE(sound.soundSource2->mute);
    sound.TypingSound(true);
    EXPECT_TRUE(sound.typingSourcse->isPlaying());
    EXPECT_FALSE(sound.typingSourcse->mute);
    sound.TypingSound(false);
    EXPECT_FALSE(sound.typingSourcse->isPlaying());
}

TEST_F(Sound, FinalActionPlaysOnceAndStops) {
    sound.OnFinalAction(true);
    // A restart would put the position back to the beginning, no later than t, and fail the
    // comparison below.
    const float t = sound.finalActionSource->time();
    engine.advance(0.1f);
    sound.OnFinalAction(true);  // already playing: not restarted
    EXPECT_GT(sound.finalActionSource->time(), t);
    sound.OnFinalAction(false);
    EXPECT_FALSE(sound.finalActionSource->isPlaying());
}

TEST_F(Sound, ASecondControllerRemovesItself) {
    SoundController& second = buildSoundController(engine);
    // Gives the duplicate's removal a frame to happen before controllers are counted; second is
    // not used after this.
    engine.tick(0.01f);
    EXPECT_EQ(SoundController::Instance, &sound);
    (void)second;
    EXPECT_EQ(engine.findObjectsOfType<SoundController>().size(), 1u);
}

TEST_F(Sound, UnknownClipNamesPlayNothing) {
    sound.PlaySound(std::string());
    sound.PlaySound2(std::string());
    EXPECT_EQ(sound.soundSource->voiceCount(), 0u);
    EXPECT_EQ(sound.soundSource2->voiceCount(), 0u);
}

}  // namespace
}  // namespace mr
