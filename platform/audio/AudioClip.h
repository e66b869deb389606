#pragma once
// A sound in memory: 16-bit PCM, interleaved when it has more than one channel. Clips are shared
// (std::shared_ptr) between the clip library and the sources that play them, and never change once
// made. A clip may be made on first use (the synthesiser's are): its maker runs once, on whichever
// thread first needs the sound, so a scene that only holds a clip never pays for making it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace mr {

struct AudioClip {
    std::string name;
    std::vector<int16_t> samples;  // frames * channels values
    int channels = 1;
    int frequency = 44100;  // frames per second
    // Fills samples, channels and frequency on first use; empty for a clip made whole.
    std::function<void(AudioClip&)> maker;

    // Runs the maker if it has not run; whoever reads the fields above calls this first.
    void prepare() const {
        if (maker)
            std::call_once(made_, [this] {
                maker(const_cast<AudioClip&>(*this));
                ready_.store(true, std::memory_order_release);
            });
    }
    // Whether the fields above can be read without waiting for (or running) the maker.
    bool ready() const { return !maker || ready_.load(std::memory_order_acquire); }
    size_t frames() const {
        prepare();
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    // Seconds at normal pitch.
    float length() const {
        const size_t n = frames();
        return frequency > 0 ? static_cast<float>(n) / static_cast<float>(frequency) : 0.0f;
    }

private:
    mutable std::once_flag made_;
    mutable std::atomic<bool> ready_{false};
};

// Writes the clip as a 16-bit PCM WAV file; false (with one logged line) when the file cannot be
// written. For listening to synthesised clips and for tests.
bool saveWav(const AudioClip& clip, const std::string& path);

}  // namespace mr
