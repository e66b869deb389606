/*
 * Checks that sound sources keep time by the engine's clock whether or not a sound device is open.
 * The fixture picks an SDL driver, creates an engine with one source, and steps it in hundredths
 * of a second. Tests then compare the source's own report (isPlaying, time, voiceCount) with what
 * the SDL_mixer channels are doing. Channels are recognised by the length of the sound they carry,
 * so clips that must be told apart have different lengths. The last tests work without the
 * fixture, because they need two engines or a device opened in the background.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioAutomation.h"
#include "platform/audio/AudioSource.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace mr;

namespace {

// Builds a sine tone of a known length, quiet enough (8000 of 32767) not to clip. The wave runs
// straight through the interleaved samples, so in stereo the two sides differ slightly; the tests
// depend on the length, not on the sound.
std::shared_ptr<AudioClip> toneClip(const char* name, float seconds, int channels = 1,
                                    int frequency = 44100) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->channels = channels;
    clip->frequency = frequency;
    // Frames are counted first and then multiplied by the channels, so the size is a whole number
    // of frames: 0.5 s at 44100 Hz is 22050 samples in mono and 44100 in stereo.
    clip->samples.resize(static_cast<size_t>(seconds * static_cast<float>(frequency)) *
                         static_cast<size_t>(channels));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = static_cast<int16_t>(8000.0 * std::sin(0.1 * static_cast<double>(i)));
    return clip;
}

// Points SDL at a driver for the life of the fixture: "dummy" opens a silent device, "none" (no
// such driver) makes opening fail, as on a machine without sound.
class ScopedAudioDriver {
public:
    explicit ScopedAudioDriver(const char* driver) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive the change.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) saved_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~ScopedAudioDriver() {
        // An empty saved_ means the variable was not set before, so it is removed again instead of
        // being left behind with some value.
        if (saved_)
            setenv("SDL_AUDIODRIVER", saved_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> saved_;
};

// Every case runs twice, with a device and without one: the clocks must not care.
class AudioSourceTest : public testing::TestWithParam<const char*> {
protected:
    AudioSourceTest() {
        // The sink is installed before Audio::of opens the device, so the line logged when opening
        // fails is caught and can be counted.
        setLogSink([this](LogLevel, const std::string& line) { logLines.push_back(line); });
        audio = &Audio::of(engine);
        object = &engine.createObject("Speaker");
        source = &object->addComponent<AudioSource>();
        source->clip = halfSecond;
    }
    // The destructor body runs before any member is destroyed, so the sink, which holds this, is
    // gone while logLines still exists.
    ~AudioSourceTest() override { setLogSink({}); }

    // Steps of 0.01 s make the 0.02 tolerances used below worth two steps.
    void run(float seconds) { engine.advance(seconds, 0.01f); }
    bool withDevice() const { return std::string(GetParam()) == "dummy"; }
    // Mixer channels playing a sound of about that many seconds on the device; none without one.
    std::vector<int> channelsWith(float seconds) const {
        std::vector<int> found;
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        // Mix_QuerySpec returns 0 when no device is open. Asking withDevice first also keeps the
        // mixer out of the runs without one.
        if (!withDevice() || !Mix_QuerySpec(&frequency, &format, &channels)) return found;
        // The chunk is in the device's format, so its length is bytes / bytes per frame /
        // frequency. With 16-bit stereo at 44100 Hz a frame has 4 bytes, and 88200 bytes are 0.5
        // s.
        const double frameBytes = channels * (SDL_AUDIO_BITSIZE(format) / 8);
        for (int ch = 0; ch < Audio::kChannels; ++ch) {
            const Mix_Chunk* chunk = Mix_GetChunk(ch);
            // A channel can still name the last chunk it played after it has stopped, so having a
            // chunk does not show that it is sounding.
            if (!Mix_Playing(ch) || !chunk) continue;
            const double length = chunk->alen / frameBytes / frequency;
            // Two milliseconds leave room for rounding in the conversion to the device's rate, yet
            // keep sounds of 0.1 s and 0.5 s well apart.
            if (std::abs(length - seconds) < 0.002) found.push_back(ch);
        }
        return found;
    }
    int channelsPlaying(float seconds) const { return static_cast<int>(channelsWith(seconds).size()); }

    std::vector<std::string> logLines;  // outlives the engine, whose teardown may log
    // Declared before the engine, so the variable is set before the engine exists and restored
    // only after it has been destroyed.
    ScopedAudioDriver driver{GetParam()};
    Engine engine;
    Audio* audio = nullptr;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
    // Member initialisers run before the constructor body, so the clip exists when the constructor
    // gives it to the source.
    std::shared_ptr<AudioClip> halfSecond = toneClip("halfSecond", 0.5f);
    std::shared_ptr<AudioClip> tenthSecond = toneClip("tenthSecond", 0.1f);
};

INSTANTIATE_TEST_SUITE_P(Device, AudioSourceTest, testing::Values("dummy", "none"));

TEST_P(AudioSourceTest, DeviceOpensOnlyWhenTheDriverWorks) {
    EXPECT_EQ(audio->hasDevice(), withDevice());
    int audioLines = 0;
    // rfind with position 0 tests for a prefix, and the comparison adds 0 or 1 to the count.
    for (const std::string& line : logLines) audioLines += line.rfind("AUDIO: ", 0) == 0;
    EXPECT_EQ(audioLines, withDevice() ? 0 : 1);
}

struct PlayCase {
    const char* name;
    float pitch;
    bool loop;
    float checkAt;  // seconds after play
    bool playing;
    float time;  // clip position expected then
};

TEST_P(AudioSourceTest, MainClipFollowsItsLengthOnTheClock) {
    // Clip position is play time times pitch. Looping for 1.2 s leaves 1.2 - 2 * 0.5 = 0.2. At
    // pitch 2 the 0.5 s clip is over after 0.25 s, and at pitch 0.5 it has reached 0.4 after 0.8
    // s. A finished clip reports position 0.
    const PlayCase cases[] = {
        {"midway", 1.0f, false, 0.3f, true, 0.3f},
        {"past the end", 1.0f, false, 0.6f, false, 0.0f},
        {"looping wraps", 1.0f, true, 1.2f, true, 0.2f},
        {"double pitch ends early", 2.0f, false, 0.3f, false, 0.0f},
        {"half pitch still playing", 0.5f, false, 0.8f, true, 0.4f},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        source->pitch = c.pitch;
        source->loop = c.loop;
        source->play();
        EXPECT_TRUE(source->isPlaying());
        run(c.checkAt);
        EXPECT_EQ(source->isPlaying(), c.playing);
        EXPECT_NEAR(source->time(), c.time, 0.02f);
        // Stopping also covers the rows whose clip has already ended, and leaves the shared source
        // silent for the next row.
        source->stop();
        EXPECT_FALSE(source->isPlaying());
    }
}

// A window's game hands music still to be made to a worker: the frame that starts it does not wait,
// the voice runs on its clock meanwhile, and once made it is heard (or over) where its clock says.
TEST_P(AudioSourceTest, MusicMadeOnAWorkerKeepsItsClockAndIsHeardOnceMade) {
    audio->makeClipsInBackground(true);
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        // The gate holds the maker back until the test opens it, so the clip stays unmade while
        // the clock runs. A shared_future is used because the lambda may be copied.
        auto gate = std::make_shared<std::promise<void>>();
        std::shared_future<void> open = gate->get_future().share();
        auto slow = std::make_shared<AudioClip>();
        slow->name = "slowMusic";
        slow->maker = [open](AudioClip& clip) {
            // The time limit keeps the worker from waiting without end if the gate is not opened.
            open.wait_for(std::chrono::seconds(5));
            const auto made = toneClip("slowMusic", 0.5f);
            clip.samples = made->samples;
        };
        source->clip = slow;
        source->loop = loop;
        source->play();
        EXPECT_FALSE(slow->ready()) << "play waited for the clip to be made";
        run(0.7f);
        EXPECT_TRUE(source->isPlaying());
        // The clip will turn out to be 0.5 s long, but its length is not known yet. The voice
        // therefore neither ends nor wraps, and its clock simply reads 0.7.
        EXPECT_NEAR(source->time(), 0.7f, 0.02f);
        gate->set_value();
        // The worker runs in real time, not engine time, so the test sleeps in 1 ms steps, for
        // 5000 steps at most, instead of advancing the engine.
        for (int i = 0; i < 5000 && !slow->ready(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(slow->ready());
        // One step with the clip made settles both cases at 0.71 s: the loop wraps to 0.71 - 0.5 =
        // 0.21, and the single play is past its end.
        run(0.01f);
        EXPECT_EQ(source->isPlaying(), loop);
        if (loop) {
            EXPECT_NEAR(source->time(), 0.21f, 0.02f);
        }
        // Heard from its clock's place: the channel plays the rest of the clip.
        int busy = 0;
        // withDevice is tested first, so Mix_Playing is not called in the runs without a device.
        for (int ch = 0; ch < Audio::kChannels; ++ch) busy += withDevice() && Mix_Playing(ch) ? 1 : 0;
        EXPECT_EQ(busy, loop && withDevice() ? 1 : 0);
        source->stop();
    }
}

// Plays a one-shot once, from a physics step or from a frame update.
struct Trigger : Component {
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
    bool inFixedStep = false;
    bool fired = false;
    void fire() {
        // Both update methods are called again on later frames; the flag keeps the sound to a
        // single start.
        if (!fired) source->playOneShot(clip);
        fired = true;
    }
    void fixedUpdate() override {
        if (inFixedStep) fire();
    }
    void update() override {
        if (!inFixedStep) fire();
    }
};

TEST_P(AudioSourceTest, SoundLastsItsLengthWhicheverPhaseStartsIt) {
    for (bool inFixedStep : {true, false}) {
        SCOPED_TRACE(inFixedStep ? "fixed step" : "update");
        auto& trigger = engine.createObject("Trigger").addComponent<Trigger>();
        trigger.source = source;
        trigger.clip = tenthSecond;
        trigger.inFixedStep = inFixedStep;
        // With the physics step as long as the frame, a tick of 0.02 s holds one fixed step, and
        // both phases can be held to the same frame count.
        engine.time().setFixedDeltaTime(0.02f);
        engine.tick(0.02f);
        ASSERT_TRUE(trigger.fired);
        // The starting frame does not count towards the sound. Four more frames make 0.08 s, so
        // the 0.1 s clip is still going, and the fifth ends it.
        for (int frame = 1; frame <= 4; ++frame) engine.tick(0.02f);
        EXPECT_EQ(source->voiceCount(), 1u);  // 0.08 s heard
        engine.tick(0.02f);
        EXPECT_EQ(source->voiceCount(), 0u);
        trigger.gameObject().destroy();
    }
}

TEST_P(AudioSourceTest, AnyClipFormatAndPitchLastsAsLongOnTheDeviceAsOnTheClock) {
    struct FormatCase {
        int channels, frequency;
        float pitch;
    };
    // The clips are 0.4 s long before pitch is applied, so they last 0.2 s at pitch 2 and 0.8 s at
    // pitch 0.5.
    const FormatCase cases[] = {
        {1, 44100, 1.0f}, {2, 22050, 1.0f}, {1, 8000, 1.0f}, {1, 44100, 2.0f}, {2, 48000, 0.5f}};
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " ch, " << c.frequency << " Hz, pitch " << c.pitch);
        source->clip = toneClip("format", 0.4f, c.channels, c.frequency);
        source->pitch = c.pitch;
        source->play();
        // Pitch has to be worked into the chunk itself: its length on the device is already 0.4 /
        // pitch, whatever the clip's own rate and channel count.
        EXPECT_EQ(channelsPlaying(0.4f / c.pitch), withDevice() ? 1 : 0);
        // Stops 0.02 s short of the end; the next run of 0.03 s then crosses it by one step.
        run(0.4f / c.pitch - 0.02f);
        EXPECT_TRUE(source->isPlaying());
        run(0.03f);
        EXPECT_FALSE(source->isPlaying());
        source->stop();
    }
}

TEST_P(AudioSourceTest, PlayRestartsAndLoopCanBeDroppedMidway) {
    source->loop = true;
    source->play();
    run(0.7f);
    source->play();  // from the start again
    EXPECT_NEAR(source->time(), 0.0f, 1e-6f);
    run(0.2f);
    source->loop = false;  // finishes the pass under way, then stops
    // The restarted pass is now 0.4 s in, still inside the 0.5 s clip. The next 0.15 s carry it
    // past the end, where it no longer wraps.
    run(0.2f);
    EXPECT_TRUE(source->isPlaying());
    run(0.15f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(channelsPlaying(0.5f), 0);  // the looping channel is cut, not left running
}

TEST_P(AudioSourceTest, OneShotsPlayOnTopAndStopEndsThem) {
    source->play();
    source->playOneShot(tenthSecond, 0.5f);
    source->playOneShot(tenthSecond);
    EXPECT_EQ(source->voiceCount(), 3u);
    // Playing the same clip twice takes two channels; the second does not cut off the first.
    EXPECT_EQ(channelsPlaying(0.1f), withDevice() ? 2 : 0);
    run(0.15f);
    EXPECT_EQ(source->voiceCount(), 1u);  // the one-shots ran out, the clip goes on
    EXPECT_TRUE(source->isPlaying());
    source->stop();
    EXPECT_EQ(source->voiceCount(), 0u);
    EXPECT_EQ(channelsPlaying(0.5f), 0);

    source->playOneShot(halfSecond);
    EXPECT_FALSE(source->isPlaying());  // a one-shot is not the main clip
    EXPECT_EQ(source->voiceCount(), 1u);
    source->stop();
    EXPECT_EQ(source->voiceCount(), 0u);
    EXPECT_EQ(channelsPlaying(0.5f), 0);

    source->playOneShot(nullptr);  // no clip, no sound, no fuss
    EXPECT_EQ(source->voiceCount(), 0u);
}

TEST_P(AudioSourceTest, PauseHoldsEverythingMuteSilencesButKeepsRunning) {
    source->play();
    run(0.05f);
    source->playOneShot(tenthSecond);
    run(0.05f);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    run(1.0f);
    // The position stays at the 0.05 + 0.05 = 0.1 s reached before the pause, although a full
    // second has gone by.
    EXPECT_NEAR(source->time(), 0.1f, 0.02f);
    EXPECT_EQ(source->voiceCount(), 2u);  // the paused one-shot waits too
    source->unPause();
    EXPECT_TRUE(source->isPlaying());
    // The one-shot had 0.05 s left when it was paused, so this run ends it, while the main clip
    // goes on to 0.2 s.
    run(0.1f);
    EXPECT_EQ(source->voiceCount(), 1u);

    source->mute = true;
    run(0.1f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.3f, 0.02f);
    // A muted source keeps its channel at volume 0 instead of giving it up, so it can be heard
    // again from the right place.
    EXPECT_EQ(channelsPlaying(0.5f), withDevice() ? 1 : 0);
    // A volume of -1 makes Mix_Volume report the current volume without changing it.
    for (int ch : channelsWith(0.5f)) EXPECT_EQ(Mix_Volume(ch, -1), 0) << "channel " << ch;
}

TEST_P(AudioSourceTest, IgnoresTimeScale) {
    engine.time().setTimeScale(0.0f);  // the pause menu; music goes on
    source->play();
    run(0.3f);
    EXPECT_NEAR(source->time(), 0.3f, 0.02f);
}

TEST_P(AudioSourceTest, PlayOnAwakeStartsOnEveryActivationAndDisablingStops) {
    GameObject& music = engine.createObject("Music");
    music.setActive(false);
    auto& player = music.addComponent<AudioSource>();
    player.clip = halfSecond;
    player.loop = true;
    player.playOnAwake = true;
    EXPECT_FALSE(player.isPlaying());

    music.setActive(true);
    EXPECT_TRUE(player.isPlaying());
    run(0.3f);
    music.setActive(false);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.voiceCount(), 0u);
    music.setActive(true);
    // The second activation begins the clip anew; it does not carry on from the 0.3 s reached
    // before.
    EXPECT_NEAR(player.time(), 0.0f, 1e-6f);
    EXPECT_TRUE(player.isPlaying());

    player.playOneShot(tenthSecond);
    // Disabling the component ends one-shots as well as the main clip, just as deactivating its
    // object does.
    player.setEnabled(false);
    EXPECT_EQ(player.voiceCount(), 0u);
    EXPECT_EQ(channelsPlaying(0.5f) + channelsPlaying(0.1f), 0);
}

TEST_P(AudioSourceTest, SourceSwitchedOffWhileItsSceneIsBuiltStaysSilent) {
    AudioSource* built = nullptr;
    {
        // The sound starts and the source is switched off inside this scope. It closes before run,
        // so the check sees whether finishing the build brings the sound back.
        Engine::BuildScope build(engine);
        built = &engine.createObject("Built").addComponent<AudioSource>();
        built->clip = halfSecond;
        built->play();  // wiring code may start sounds before onEnable runs
        EXPECT_TRUE(built->isPlaying());
        built->setEnabled(false);
    }
    run(0.02f);
    EXPECT_FALSE(built->isPlaying());
    EXPECT_EQ(channelsPlaying(0.5f), 0);
}

TEST_P(AudioSourceTest, InactiveSourceRefusesWithALogLine) {
    object->setActive(false);
    // Without a device the fixture's set-up has already logged a line; clearing leaves just the
    // two refusals to count, one for each call.
    logLines.clear();
    source->play();
    source->playOneShot(tenthSecond);
    EXPECT_EQ(source->voiceCount(), 0u);
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0].rfind("AUDIO: play on the inactive source of 'Speaker'", 0), 0u) << logLines[0];
}

TEST_P(AudioSourceTest, DestroyingAPlayingSourceOrDroppingItsClipIsSafe) {
    source->loop = true;
    source->play();
    // Moving the fixture's pointer out and then resetting both copies leaves the test with no
    // share of the clip. Running 0.6 s makes the loop wrap, so the voice must still have the
    // samples.
    auto clip = std::move(halfSecond);
    source->clip.reset();
    clip.reset();  // the voice keeps its own share of the clip
    run(0.6f);
    EXPECT_TRUE(source->isPlaying());
    object->destroy();
    run(0.1f);
    EXPECT_EQ(channelsPlaying(0.1f) + channelsPlaying(0.5f), 0);
}

TEST_P(AudioSourceTest, MoreSoundsThanChannelsStillKeepTheirClocks) {
    logLines.clear();
    for (int i = 0; i < Audio::kChannels + 10; ++i) source->playOneShot(halfSecond);
    // Voices are counted whether or not they got a channel, so the ten that found none still run
    // their 0.5 s and end with the others.
    EXPECT_EQ(source->voiceCount(), static_cast<size_t>(Audio::kChannels + 10));
    EXPECT_EQ(logLines.size(), withDevice() ? 1u : 0u);  // "all channels busy", once
    run(0.6f);
    EXPECT_EQ(source->voiceCount(), 0u);
    // Their tails may still drain on the device; a new sound takes one of those channels.
    source->playOneShot(tenthSecond);
    EXPECT_EQ(channelsPlaying(0.1f), withDevice() ? 1 : 0);
}

TEST_P(AudioSourceTest, UnknownClipNameLogsAndPlaysNothing) {
    logLines.clear();
    EXPECT_EQ(audio->clip("noSuchClip"), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].rfind("AUDIO: no clip named 'noSuchClip'", 0), 0u);

    auto own = toneClip("doorbell", 0.2f);
    audio->addClip(own);
    // The pointers are compared: the lookup hands back the very clip that was added, not a copy.
    EXPECT_EQ(audio->clip("doorbell"), own);
    EXPECT_EQ(audio->clip("click0"), audio->clip("click0"));  // made once, then shared
}

TEST_P(AudioSourceTest, AutomationListsTheSoundsUnderWay) {
    // This local driver takes automation commands and hides the fixture's member of the same name,
    // which sets the SDL driver.
    AutomationDriver driver(engine);
    installAudioAutomation(engine, driver);
    source->loop = true;
    source->mute = true;
    source->play();
    source->playOneShot(tenthSecond);
    driver.handle(std::string(R"({"cmd":"step","frames":3})"));
    const nlohmann::json answer = driver.handle(std::string(R"({"cmd":"sounds"})"));
    ASSERT_TRUE(answer["ok"].get<bool>()) << answer.dump();
    EXPECT_EQ(answer["device"].get<bool>(), withDevice());
    ASSERT_EQ(answer["sounds"].size(), 2u);
    // Sounds are listed with the main clip first here, which was also started first, so the checks
    // below can rely on the index.
    const auto& main = answer["sounds"][0];
    EXPECT_EQ(main["path"], "Speaker");
    EXPECT_EQ(main["clip"], "halfSecond");
    EXPECT_EQ(main["loop"], true);
    EXPECT_EQ(main["mute"], true);
    // Three frames come to 0.05 s because a step is one sixtieth of a second.
    EXPECT_NEAR(main["time"].get<float>(), 0.05f, 0.001f);
    EXPECT_EQ(answer["sounds"][1]["clip"], "tenthSecond");
    EXPECT_EQ(answer["sounds"][1]["oneShot"], true);
}

TEST(AudioDevice, ASecondEngineRunsSilentWhileTheFirstHoldsTheDevice) {
    ScopedAudioDriver driver("dummy");
    Engine first;
    Engine second;
    // The device is opened by Audio::of, not by the Engine constructor, so the engine asked about
    // first is the one that gets it.
    EXPECT_TRUE(Audio::of(first).hasDevice());
    EXPECT_FALSE(Audio::of(second).hasDevice());
}

}  // namespace

// The game's start-up opens the device on a worker: sounds begun before it is open keep their
// clocks and are heard (from where their clocks are) once it is.
TEST(AudioDevice, SoundsBegunWhileTheDeviceOpensAreHeardOnceItIs) {
    ScopedAudioDriver driver("dummy");
    Engine engine;
    Audio& audio = Audio::startInBackground(engine);
    auto& source = engine.createObject("Speaker").addComponent<AudioSource>();
    source.clip = toneClip("halfSecond", 0.5f);
    source.loop = true;
    source.play();
    // This sound is longer than the 0.2 s before the first check, so it must hold a second channel
    // beside the loop.
    source.playOneShot(toneClip("second", 1.0f));
    engine.advance(0.2f, 0.01f);
    EXPECT_TRUE(audio.hasDevice());
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.2f, 0.02f);
    int busy = 0;
    for (int ch = 0; ch < Audio::kChannels; ++ch) busy += Mix_Playing(ch) ? 1 : 0;
    EXPECT_EQ(busy, 2);
    // Past the loop's end its channel goes round from the start.
    engine.advance(0.5f, 0.01f);
    EXPECT_TRUE(source.isPlaying());
    // After 0.7 s in total the loop has wrapped once: 0.7 - 0.5 = 0.2, the same reading as before.
    EXPECT_NEAR(source.time(), 0.2f, 0.02f);
    busy = 0;
    for (int ch = 0; ch < Audio::kChannels; ++ch) busy += Mix_Playing(ch) ? 1 : 0;
    EXPECT_GE(busy, 1);
}
