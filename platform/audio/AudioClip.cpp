/*
 * Writes a clip to disk as a 16-bit PCM WAV file. saveWav() has the samples made, checks the
 * format, then writes header and samples in file order. Two helpers fix the byte order of the
 * numbers.
 */
#include "platform/audio/AudioClip.h"

#include <cstdio>
#include <memory>

#include "platform/core/Log.h"

namespace mr {
namespace {

// Lowest byte first, as WAV requires, whatever the machine's own order: 44100 (0xAC44) goes out as
// 44 AC 00 00.
void putU32(std::FILE* f, uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void putU16(std::FILE* f, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

}  // namespace

bool saveWav(const AudioClip& clip, const std::string& path) {
    // The maker may set channels and frequency too, so it has to run before they are checked.
    clip.prepare();
    if (clip.channels <= 0 || clip.frequency <= 0) {
        MR_LOG_WARN("AUDIO: clip '%s' has no valid format (channels %d, frequency %d); nothing written",
                    clip.name.c_str(), clip.channels, clip.frequency);
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        MR_LOG_WARN("AUDIO: cannot write '%s'; check that the folder exists and is writable", path.c_str());
        return false;
    }
    std::FILE* f = file.get();
    const auto channels = static_cast<uint16_t>(clip.channels);
    const auto rate = static_cast<uint32_t>(clip.frequency);
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * sizeof(int16_t));
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size leaves out the first 8 bytes of the 44-byte header, hence 36 plus the data.
    putU32(f, 36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    putU32(f, 16);
    putU16(f, 1);  // PCM
    putU16(f, channels);
    putU32(f, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    putU32(f, rate * channels * 2);
    putU16(f, static_cast<uint16_t>(channels * 2));
    putU16(f, 16);
    std::fwrite("data", 1, 4, f);
    putU32(f, dataBytes);
    for (int16_t s : clip.samples) putU16(f, static_cast<uint16_t>(s));
    if (std::ferror(f)) {
        MR_LOG_WARN("AUDIO: writing '%s' failed (disk full?)", path.c_str());
        return false;
    }
    return true;
}

}  // namespace mr
