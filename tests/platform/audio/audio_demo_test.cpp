/*
 * Loads the audio demo scene and checks that its clips sound one after another with a gap between
 * them.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioDemo.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneManager.h"

using namespace mr;

namespace {

std::string sounding(Audio& audio) {
    const auto sounds = audio.sounds();
    return sounds.empty() ? "" : sounds.front().clip->name;
}

TEST(AudioDemo, PlaysTheClipsInTurn) {
    // The log level is global to the program, so it is put back to Info at the end for the tests
    // that follow.
    setLogLevel(LogLevel::Warning);
    Engine engine;
    registerAudioDemo(engine);
    engine.scenes().loadScene(kAudioDemoScene);
    Audio& audio = Audio::of(engine);
    engine.tick(0.01f);
    EXPECT_EQ(sounding(audio), "click0");
    engine.advance(audio.clip("click0")->length() + 0.45f, 0.01f);  // the clip, then the gap
    EXPECT_EQ(sounding(audio), "click1");
    setLogLevel(LogLevel::Info);
}

}  // namespace
