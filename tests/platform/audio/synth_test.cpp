/*
 * Makes each built-in sound by name and checks its length, loudness and edges, then writes it to a
 * WAV file and reads it back through SDL. One table holds the expected names, length limits and
 * loop flags, and both the name list and the clips are held against it. The other tests check that
 * a name gives the same samples each time, that the click sounds differ, and that a failed save is
 * reported.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

using namespace mr;

namespace {

struct ClipCase {
    const char* name;
    // Accepted range of the clip's length, both ends included.
    float minSeconds, maxSeconds;
    bool loop;
};

// The order counts as well as the names: the table is compared entry by entry with
// synth::clipNames, so a new clip needs its row in the same place.
const ClipCase kClips[] = {
    {"click0", 0.02f, 0.15f, false},   {"click1", 0.05f, 0.2f, false},     {"click2", 0.05f, 0.2f, false},
    {"click3", 0.03f, 0.2f, false},    {"click4", 0.2f, 0.8f, false},      {"click5", 0.2f, 0.8f, false},
    {"popupOpen", 0.08f, 0.4f, false}, {"popupClose", 0.08f, 0.4f, false}, {"coin", 0.2f, 0.8f, false},
    {"cashDrop", 0.3f, 1.2f, false},   {"typing", 0.2f, 1.0f, true},       {"zoom", 0.2f, 1.0f, false},
    {"fanfare", 0.8f, 2.5f, false},    {"whoosh", 0.2f, 1.0f, false},      {"footsteps", 0.4f, 1.2f, true},
    {"HitBall", 0.2f, 0.8f, false},    {"Tnt", 0.5f, 2.0f, false},         {"Bucket", 0.2f, 1.0f, false},
    {"engineLow", 0.5f, 2.0f, true},   {"engineHigh", 0.5f, 2.0f, true},   {"musicMenu", 4.0f, 12.0f, true},
    {"musicTown", 4.0f, 12.0f, true},
};

// Root mean square of the samples as a share of full scale, from 0 to 1. The sum is a double
// because two squares of 32768 would already overflow an int.
double rms(const AudioClip& clip) {
    double sum = 0.0;
    for (int16_t s : clip.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.samples.size())) / 32768.0;
}

TEST(Synth, EveryNamedClipIsListedAndUnknownNamesGiveNothing) {
    std::vector<std::string_view> expected;
    for (const ClipCase& c : kClips) expected.push_back(c.name);
    EXPECT_EQ(std::vector<std::string_view>(synth::clipNames().begin(), synth::clipNames().end()), expected);
    EXPECT_EQ(synth::make("click6"), nullptr);
}

// Written to WAV and read back through SDL, each clip must be the length it claims, audible, below
// full scale, at rest at both ends (loops therefore wrap without a click).
// Set MR_WAV_DIR to keep the files for listening.
TEST(Synth, ClipsAreSoundWavFiles) {
    const char* keep = std::getenv("MR_WAV_DIR");
    // The process id in the folder name keeps test runs at the same time out of each other's
    // files. A folder given through MR_WAV_DIR is not removed at the end.
    const auto dir = keep ? std::filesystem::path(keep)
                          : std::filesystem::temp_directory_path() / ("mr-synth-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // No subsystem is started, since reading a WAV file needs no sound device.
    SDL_Init(0);
    for (const ClipCase& c : kClips) {
        SCOPED_TRACE(c.name);
        auto clip = synth::make(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, c.name);
        EXPECT_GE(clip->length(), c.minSeconds);
        EXPECT_LE(clip->length(), c.maxSeconds);
        // A looping clip has to be louder on average than one that plays once.
        EXPECT_GT(rms(*clip), c.loop ? 0.02 : 0.01) << "too quiet";

        int peak = 0;
        // Samples are widened to int before abs, because 32768, the size of the lowest sample,
        // does not fit in 16 bits.
        for (int16_t s : clip->samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_LT(peak, 32767) << "clipped at full scale";
        EXPECT_GT(peak, 8000) << "barely audible";

        // At rest at both ends (within 1 % of full scale). A loop may end mid-wave (the motor hums
        // do) as long as its wrap is no sharper than the steps inside it.
        const int rest = 328;
        EXPECT_LE(std::abs(clip->samples.front()), rest);
        if (c.loop) {
            int steepest = 0;
            // Finds the largest jump between neighbouring samples. If that is 1200, a wrap of up
            // to 1200 passes; in a smoother clip the limit stays at rest.
            for (size_t i = 1; i < clip->samples.size(); ++i)
                steepest = std::max(steepest, std::abs(clip->samples[i] - clip->samples[i - 1]));
            const int wrap = std::abs(clip->samples.back() - clip->samples.front());
            EXPECT_LE(wrap, std::max(rest, steepest)) << "clicks at the loop point";
        } else {
            EXPECT_LE(std::abs(clip->samples.back()), rest);
        }

        const std::string path = (dir / (std::string(c.name) + ".wav")).string();
        ASSERT_TRUE(saveWav(*clip, path));
        SDL_AudioSpec format;
        Uint8* data = nullptr;
        Uint32 bytes = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &format, &data, &bytes), nullptr) << SDL_GetError();
        EXPECT_EQ(format.freq, clip->frequency);
        EXPECT_EQ(format.channels, 1);
        EXPECT_EQ(format.format, AUDIO_S16LSB);
        // A sample is two bytes. A mismatch must end the test here, because memcmp below reads
        // that many bytes from both buffers.
        ASSERT_EQ(bytes, clip->samples.size() * 2);
        EXPECT_EQ(std::memcmp(data, clip->samples.data(), bytes), 0);
        SDL_FreeWAV(data);
    }
    if (!keep) std::filesystem::remove_all(dir);
}

TEST(Synth, SameNameSameSamplesAndClicksDiffer) {
    // The clip is made twice and the samples compared, so synthesis has to be repeatable from one
    // call to the next.
    EXPECT_EQ(synth::make("cashDrop")->samples, synth::make("cashDrop")->samples);
    std::vector<std::shared_ptr<AudioClip>> clicks;
    for (int i = 0; i < 6; ++i) clicks.push_back(synth::make("click" + std::to_string(i)));
    // Starting b after a compares each of the 15 pairs once and no click with itself.
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b) EXPECT_NE(clicks[a]->samples, clicks[b]->samples) << a << " vs " << b;
}

TEST(Synth, SaveWavReportsAnUnwritablePath) {
    const auto clip = synth::make("click0");
    // The folder does not exist, so the file cannot be opened; saveWav must report that by
    // returning false.
    EXPECT_FALSE(saveWav(*clip, "/nonexistent-folder/click0.wav"));
}

}  // namespace
