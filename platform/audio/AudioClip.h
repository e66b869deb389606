#pragma once
// A sound in memory: 16-bit PCM, interleaved when it has more than one channel. Clips are shared
// (std::shared_ptr) between the clip library and the sources that play them, and never change once
// made.

#include <cstdint>
#include <string>
#include <vector>

namespace mr {

struct AudioClip {
    std::string name;
    std::vector<int16_t> samples;  // frames * channels values
    int channels = 1;
    int frequency = 44100;  // frames per second

    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    // Seconds at normal pitch.
    float length() const {
        return frequency > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency) : 0.0f;
    }
};

// Writes the clip as a 16-bit PCM WAV file; false (with one logged line) when the file cannot be
// written. For listening to synthesised clips and for tests.
bool saveWav(const AudioClip& clip, const std::string& path);

}  // namespace mr
