/*
 * Computes the game's sounds and music from formulas instead of reading audio files. Each recipe
 * adds tones and filtered noise into a Track, a mono float buffer, and finish() turns that into a
 * 16-bit clip. makers() lists the recipes by name, and slots() runs parallel to it by index.
 * make() computes a fresh clip on each call, while shared() hands out one clip per name whose
 * samples are filled in only when its maker runs. prepareAll() walks the list on a background
 * thread where the build has threads.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>
#include "platform/core/Threads.h"

namespace mr::synth {
namespace {

constexpr double kTau = 6.283185307179586;

// Oscillators read a sine table with a 32-bit phase: a lookup per sample instead of std::sin keeps
// the whole library well under the start-up budget.
constexpr int kTableBits = 12;
constexpr uint32_t kTableSize = 1u << kTableBits;
constexpr int kFracBits = 32 - kTableBits;
// A phase is a fraction of a cycle scaled to 2^32, so unsigned overflow is the wrap into the next
// cycle and needs no test. A quarter cycle is 0x40000000: its top 12 bits give table index 1024,
// where the sine is 1.
constexpr double kPhaseUnit = 4294967296.0;  // one cycle

// Built on first use. C++ runs a static's initialiser once even when threads race to it, so clips
// made on several threads can share the table.
const float* sineTable() {
    static const auto table = [] {
        // One entry more than a cycle needs, because sineAt() also reads i + 1: for i = 4095 that
        // is entry 4096.
        std::array<float, kTableSize + 1> t{};
        for (uint32_t i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(kTau * static_cast<double>(i) / kTableSize));
        return t;
    }();
    return table.data();
}

inline float sineAt(const float* table, uint32_t phase) {
    const uint32_t i = phase >> kFracBits;
    // The low 20 bits say how far the phase lies between two entries, as 0..1, for the linear
    // interpolation.
    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * (1.0f / (1u << kFracBits));
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Equal temperament: 12 semitones double the frequency, so note 69 is 440 Hz, 81 is 880 Hz and 57
// is 220 Hz.
float hz(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

struct Partial {
    float ratio = 1.0f;  // of the note's frequency
    float amp = 1.0f;
};

// Linear attack, exponential fall towards sustain, linear release into the note's end.
struct Envelope {
    float attack = 0.002f;  // seconds
    float decay = 0.1f;     // seconds, time constant of the fall
    float sustain = 0.0f;   // level after the fall, 0..1
    float release = 0.01f;  // seconds
};

// Plays an Envelope once over a note of length samples. at() carries the fall along as state, so
// it must be called once per sample in rising order; a skipped or repeated call would shift the
// decay.
class EnvelopeRun {
public:
    // Times become sample counts of at least 1, since at() divides by them, and the floor on the
    // decay avoids a division by zero. At 1000 samples a second a decay of 0.1 s gives a step of
    // exp(-0.01), about 0.99, so 100 samples bring the fall to about 0.37.
    EnvelopeRun(const Envelope& e, int rate, size_t length)
        : attack_(std::max<size_t>(1, static_cast<size_t>(e.attack * static_cast<float>(rate)))),
          release_(std::max<size_t>(1, static_cast<size_t>(e.release * static_cast<float>(rate)))),
          length_(length),
          sustain_(e.sustain),
          fallStep_(std::exp(-1.0f / std::max(1e-4f, e.decay * static_cast<float>(rate)))) {}

    float at(size_t i) {
        float level;
        if (i < attack_) {
            level = static_cast<float>(i) / static_cast<float>(attack_);
        } else {
            level = sustain_ + (1.0f - sustain_) * fall_;
            fall_ *= fallStep_;
        }
        // The release scales whatever level the attack or fall has reached. With length 100 and
        // release 20 the factor is 1 at sample 80 and 0.05 at sample 99. Adding release_ on the
        // left, rather than subtracting it on the right, avoids unsigned wrap when the release is
        // longer than the note; the factor then starts below 1.
        if (i + release_ >= length_) level *= static_cast<float>(length_ - i) / static_cast<float>(release_);
        return level;
    }

private:
    size_t attack_, release_, length_;
    float sustain_, fallStep_;
    float fall_ = 1.0f;
};

// Layers are summed into the buffer and may exceed 1, because finish() rescales the whole.
// Amplitudes in the recipes therefore matter only relative to the others in the same track.
class Track {
public:
    Track(int rate, float seconds)
        : rate_(rate), data_(static_cast<size_t>(seconds * static_cast<float>(rate))) {}

    int rate() const { return rate_; }
    std::vector<float>& data() { return data_; }

    // A pitched note gliding exponentially from f0 to f1; cut short at the track's end, where its
    // release still brings it to rest.
    void tone(float start, float seconds, float f0, float f1, float amp, const Envelope& env,
              std::initializer_list<Partial> partials = {{1.0f, 1.0f}}) {
        size_t first, n;
        if (!span(start, seconds, first, n)) return;
        struct Osc {
            uint32_t phase = 0;
            double ratio;
            float amp;
        };
        // Room for eight partials; further ones are ignored.
        std::array<Osc, 8> osc{};
        size_t count = 0;
        // The higher end of the glide decides which partials are kept, since one that reached half
        // the sample rate would fold back as a false lower pitch. At 20000 samples a second the
        // limit is 9000 Hz, so a 2000 Hz note keeps ratio 4 and loses ratio 5.
        const float top = std::max(f0, f1);
        for (const Partial& p : partials)
            if (count < osc.size() && top * p.ratio < 0.45f * static_cast<float>(rate_))
                osc[count++] = Osc{0, p.ratio, p.amp};
        const float* table = sineTable();
        double inc = f0 / rate_ * kPhaseUnit;
        // Multiplying by this factor n times takes the increment from f0 to f1 in equal musical
        // steps, so a glide from 180 to 900 Hz passes about 402 Hz halfway. Equal ends give 1, a
        // steady pitch. Both frequencies must be above zero.
        const double glide = std::pow(static_cast<double>(f1) / f0, 1.0 / static_cast<double>(n));
        EnvelopeRun e(env, rate_, n);
        for (size_t i = 0; i < n; ++i) {
            float v = 0.0f;
            for (size_t k = 0; k < count; ++k) {
                v += osc[k].amp * sineAt(table, osc[k].phase);
                // Advanced after the read, so each partial starts at the sine's zero. The limit
                // applied to the partials also keeps this product below 2^32, within the cast's
                // range.
                osc[k].phase += static_cast<uint32_t>(inc * osc[k].ratio);
            }
            data_[first + i] += amp * e.at(i) * v;
            inc *= glide;
        }
    }

    enum class Filter { Low, Band, High };

    // White noise through a resonant filter whose cutoff sweeps exponentially from c0 to c1 (Hz).
    void noise(float start, float seconds, float amp, const Envelope& env, Filter filter, float c0, float c1,
               uint32_t seed, float damping = 0.7f) {
        size_t first, n;
        if (!span(start, seconds, first, n)) return;
        // The xorshift below never leaves zero, which would give a constant instead of noise, so a
        // seed of 0 is replaced. Equal seeds give the same noise every time.
        uint32_t state = seed ? seed : 0x9e3779b9u;
        const float limit = static_cast<float>(rate_) / 6.0f;  // the filter stays stable below this
        float cutoff = c0;
        const float sweep = std::pow(c1 / c0, 1.0f / static_cast<float>(n));
        float low = 0.0f, band = 0.0f;
        EnvelopeRun e(env, rate_, n);
        for (size_t i = 0; i < n; ++i) {
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Maps the 32-bit state to -1..1; 2^31 becomes 0.
            const float white = static_cast<float>(state) * (2.0f / 4294967296.0f) - 1.0f;
            // The filter's tuning coefficient. At the limit of a sixth of the sample rate it is 2
            // * sin(pi / 6) = 1, its largest value.
            const float f =
                2.0f * std::sin(3.14159265f * std::min(cutoff, limit) / static_cast<float>(rate_));
            // A state-variable filter, whose three outputs come from two running values. The order
            // counts: low uses the previous sample's band, high uses the new low and the old band,
            // and band then takes in the new high. Less damping makes the band around the cutoff
            // ring more.
            low += f * band;
            const float high = white - low - damping * band;
            band += f * high;
            const float out = filter == Filter::Low ? low : filter == Filter::Band ? band : high;
            data_[first + i] += amp * e.at(i) * out;
            cutoff *= sweep;
        }
    }

    // A periodic motor hum: integer-hertz harmonics amplitude-modulated at an integer rate, so a
    // one-second track loops seamlessly and starts and ends at zero.
    void hum(int fundamental, int harmonics, int pulseRate, float pulseDepth, float amp) {
        // Unlike tone(), this has no check against the sample rate, so the caller must keep
        // fundamental * harmonics low; engine() reaches 960 Hz at most. At most 16 harmonics
        // sound.
        const float* table = sineTable();
        const double pulseInc = static_cast<double>(pulseRate) / rate_ * kPhaseUnit;
        uint32_t pulse = 0;
        std::array<uint32_t, 16> phase{};
        const int count = std::min<int>(harmonics, static_cast<int>(phase.size()));
        const double inc = static_cast<double>(fundamental) / rate_ * kPhaseUnit;
        for (float& out : data_) {
            float v = 0.0f;
            // k counts from 0, so an even k is an odd harmonic: the weights run 1, 0.275, 0.333,
            // 0.1375 and on.
            for (int k = 0; k < count; ++k) {
                // Odd harmonics stronger: a rougher, motor-like tone than a plain saw.
                const float weight = ((k % 2) == 0 ? 1.0f : 0.55f) / static_cast<float>(k + 1);
                v += weight * sineAt(table, phase[static_cast<size_t>(k)]);
                phase[static_cast<size_t>(k)] += static_cast<uint32_t>(inc * (k + 1));
            }
            const float throb = 1.0f + pulseDepth * sineAt(table, pulse);
            // Squaring deepens the pulse: a depth of 0.35 swings the loudness factor between about
            // 0.42 and 1.82.
            out += amp * throb * throb * v;
            pulse += static_cast<uint32_t>(pulseInc);
        }
    }

private:
    // Turns a start and a length into a sample range inside the track, which is what keeps the
    // writing loops within data_. A negative start moves to 0 without shortening the note. False
    // means there is nothing to draw: the start is past the end, or fewer than two samples remain.
    bool span(float start, float seconds, size_t& first, size_t& n) const {
        first = static_cast<size_t>(std::max(0.0f, start) * static_cast<float>(rate_));
        if (first >= data_.size()) return false;
        n = std::min(static_cast<size_t>(seconds * static_cast<float>(rate_)), data_.size() - first);
        return n > 1;
    }

    int rate_;
    std::vector<float> data_;
};

// Fades the ends (so every clip starts and ends at rest), scales the loudest sample to peak of
// full scale and quantises.
std::shared_ptr<AudioClip> finish(std::string_view name, Track& track, float peak, float fadeSeconds) {
    std::vector<float>& d = track.data();
    // At most half the track, so the two ramps never overlap. A fade of 0 skips the loop and
    // leaves the ends as they are, which engine() relies on.
    const size_t fade =
        std::min(d.size() / 2, static_cast<size_t>(fadeSeconds * static_cast<float>(track.rate())));
    for (size_t i = 0; i < fade; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        d[i] *= g;
        d[d.size() - 1 - i] *= g;
    }
    float loudest = 0.0f;
    for (float v : d) loudest = std::max(loudest, std::fabs(v));
    // A silent or empty track gets 0 instead of a division by zero. With a loudest sample of 2 and
    // a peak of 0.7 the scale is 0.35, and that sample ends up as 22937.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::string(name);
    clip->channels = 1;
    clip->frequency = track.rate();
    clip->samples.resize(d.size());
    // The clamp keeps the value within int16_t even for a peak above 1.
    for (size_t i = 0; i < d.size(); ++i)
        clip->samples[i] =
            static_cast<int16_t>(std::lround(std::clamp(d[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return clip;
}

constexpr float kFade = 0.003f;

// --- interface sounds -------------------------------------------------------------------------

const Envelope kBlip{.attack = 0.002f, .decay = 0.03f, .sustain = 0.2f, .release = 0.015f};
const Envelope kBell{.attack = 0.001f, .decay = 0.12f, .sustain = 0.0f, .release = 0.03f};
// The array behind an initializer_list lives only as long as the list it initialises, here the
// whole program; returning such a list from a function would leave it dangling. The ratio 4.2 is
// off the harmonic series and adds a slightly metallic edge.
const std::initializer_list<Partial> kBellPartials = {{1, 1}, {2, 0.4f}, {3, 0.2f}, {4.2f, 0.1f}};

// The second tone enters at 50 ms, while the first is still releasing until 55 ms, so no gap is
// heard between them.
std::shared_ptr<AudioClip> twoTone(std::string_view name, float first, float second) {
    Track t(kEffectRate, 0.13f);
    t.tone(0.0f, 0.055f, first, first, 1.0f, kBlip, {{1, 1}, {3, 0.15f}});
    t.tone(0.05f, 0.075f, second, second, 1.0f, kBlip, {{1, 1}, {3, 0.15f}});
    return finish(name, t, 0.7f, kFade);
}

std::shared_ptr<AudioClip> click0() {
    Track t(kEffectRate, 0.05f);
    t.tone(0.0f, 0.05f, 1500.0f, 1100.0f, 1.0f, {.attack = 0.001f, .decay = 0.012f, .release = 0.01f},
           {{1, 1}, {2, 0.3f}});
    // The default release of 10 ms is longer than this 6 ms burst, so the release scales all of
    // it, from a factor of about 0.6 downwards.
    t.noise(0.0f, 0.006f, 0.4f, {.attack = 0.0005f, .decay = 0.002f}, Track::Filter::High, 4000, 4000, 11);
    return finish("click0", t, 0.7f, kFade);
}

std::shared_ptr<AudioClip> click3() {
    Track t(kEffectRate, 0.09f);
    // Ratios that are not whole numbers make this a knock rather than a clear note.
    t.tone(0.0f, 0.09f, 520.0f, 480.0f, 1.0f, {.attack = 0.001f, .decay = 0.02f, .release = 0.02f},
           {{1, 1}, {2.76f, 0.5f}, {5.4f, 0.25f}});
    t.noise(0.0f, 0.01f, 0.3f, {.attack = 0.0005f, .decay = 0.003f}, Track::Filter::Band, 2500, 2500, 13);
    return finish("click3", t, 0.7f, kFade);
}

std::shared_ptr<AudioClip> click4() {
    Track t(kEffectRate, 0.5f);
    // The notes start 60 ms apart and last 300 ms, so they ring over one another; the last ends at
    // 0.48 s, inside the track.
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i)
        t.tone(0.06f * static_cast<float>(i), 0.3f, hz(notes[i]), hz(notes[i]), 1.0f, kBell, kBellPartials);
    return finish("click4", t, 0.7f, kFade);
}

std::shared_ptr<AudioClip> click5() {
    Track t(kEffectRate, 0.45f);
    // Notes 60 and 67, a fifth apart, start together as a soft bed under the sparkle.
    t.tone(0.0f, 0.4f, hz(60), hz(60), 0.5f, {.attack = 0.004f, .decay = 0.15f, .release = 0.05f},
           {{1, 1}, {2, 0.3f}});
    t.tone(0.0f, 0.4f, hz(67), hz(67), 0.4f, {.attack = 0.004f, .decay = 0.15f, .release = 0.05f},
           {{1, 1}, {2, 0.3f}});
    const int sparkle[] = {91, 96, 100};  // G6 C7 E7
    for (int i = 0; i < 3; ++i)
        t.tone(0.07f * static_cast<float>(i), 0.3f, hz(sparkle[i]), hz(sparkle[i]), 0.6f,
               {.attack = 0.001f, .decay = 0.1f, .release = 0.03f}, {{1, 1}, {2.4f, 0.3f}});
    return finish("click5", t, 0.7f, kFade);
}

// Glides up or down depending on which of from and to is higher.
std::shared_ptr<AudioClip> popup(std::string_view name, float from, float to) {
    Track t(kEffectRate, 0.18f);
    t.tone(0.0f, 0.16f, from, to, 1.0f, {.attack = 0.01f, .decay = 0.08f, .sustain = 0.3f, .release = 0.04f},
           {{1, 1}, {2, 0.25f}});
    // A short accent at 1.5 times the final pitch, a fifth above it: 1320 Hz for popupOpen, 570 Hz
    // for popupClose.
    t.tone(0.09f, 0.09f, to * 1.5f, to * 1.5f, 0.3f, kBlip);
    return finish(name, t, 0.65f, kFade);
}

// --- game sounds ------------------------------------------------------------------------------

std::shared_ptr<AudioClip> coin() {
    Track t(kEffectRate, 0.45f);
    // Odd harmonics at roughly 1/n approximate a square wave.
    const std::initializer_list<Partial> square = {{1, 1}, {3, 0.33f}, {5, 0.2f}};
    // A sustain of 1 holds the level flat, so the decay has no effect here. The next note, five
    // semitones higher, enters 5 ms before this one ends.
    t.tone(0.0f, 0.08f, hz(83), hz(83), 1.0f,
           {.attack = 0.001f, .decay = 1.0f, .sustain = 1.0f, .release = 0.005f}, square);
    t.tone(0.075f, 0.375f, hz(88), hz(88), 1.0f, {.attack = 0.001f, .decay = 0.12f, .release = 0.05f},
           square);
    return finish("coin", t, 0.6f, kFade);
}

std::shared_ptr<AudioClip> cashDrop() {
    Track t(kEffectRate, 0.7f);
    t.tone(0.0f, 0.15f, 140.0f, 70.0f, 0.5f, {.attack = 0.002f, .decay = 0.05f, .release = 0.03f});
    uint32_t seed = 12345;
    // A fixed seed makes the clip identical on every run. The result is in 0..1, below 1, and
    // comes from the top 24 bits, because the low bits of such a generator repeat quickly and 24
    // bits fit a float exactly.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    // Seven clinks 70 ms apart, each delayed by up to 30 ms, so they never change order. Each
    // draws its time first and its pitch second; swapping the two calls would change the sound.
    // The last ends before 0.61 s.
    for (int i = 0; i < 7; ++i) {
        const float at = 0.01f + 0.07f * static_cast<float>(i) + 0.03f * next();
        const float f = 2200.0f + 1200.0f * next();
        t.tone(at, 0.15f, f, f, 1.0f - 0.1f * static_cast<float>(i),
               {.attack = 0.0005f, .decay = 0.04f, .release = 0.03f},
               {{1, 1}, {1.58f, 0.6f}, {2.33f, 0.4f}, {3.1f, 0.25f}});
    }
    return finish("cashDrop", t, 0.7f, kFade);
}

std::shared_ptr<AudioClip> typing() {
    Track t(kEffectRate, 0.52f);
    // The gaps are 130, 130 and 100 ms, uneven like real keystrokes.
    const float taps[] = {0.01f, 0.14f, 0.27f, 0.37f};
    const float tones[] = {1800.0f, 1650.0f, 1950.0f, 1720.0f};
    for (int i = 0; i < 4; ++i) {
        // Each tap stacks a noise click, a brief high tone and a low thud. The seed changes per
        // tap, so the clicks are not copies of one another.
        t.noise(taps[i], 0.03f, 0.7f, {.attack = 0.0005f, .decay = 0.006f, .release = 0.005f},
                Track::Filter::Band, 3000, 3000, 100u + static_cast<uint32_t>(i), 0.6f);
        t.tone(taps[i], 0.02f, tones[i], tones[i], 0.3f,
               {.attack = 0.0005f, .decay = 0.004f, .release = 0.005f});
        t.tone(taps[i], 0.03f, 180.0f, 160.0f, 0.3f, {.attack = 0.001f, .decay = 0.008f, .release = 0.005f});
    }
    return finish("typing", t, 0.6f, kFade);
}

std::shared_ptr<AudioClip> zoom() {
    Track t(kEffectRate, 0.55f);
    // Shared by the tone and the noise, so both peak together at 0.2 s and fade together at the
    // end.
    const Envelope swell{.attack = 0.2f, .decay = 0.3f, .sustain = 0.5f, .release = 0.15f};
    t.tone(0.0f, 0.55f, 180.0f, 900.0f, 0.35f, swell, {{1, 1}, {2, 0.5f}, {3, 0.33f}, {4, 0.25f}});
    t.noise(0.0f, 0.55f, 0.6f, swell, Track::Filter::Band, 600, 5000, 21);
    return finish("zoom", t, 0.65f, kFade);
}

std::shared_ptr<AudioClip> fanfare() {
    Track t(kEffectRate, 1.35f);
    const Envelope brass{.attack = 0.02f, .decay = 0.3f, .sustain = 0.7f, .release = 0.06f};
    const std::initializer_list<Partial> horn = {{1, 1},     {2, 0.7f},  {3, 0.5f},
                                                 {4, 0.35f}, {5, 0.25f}, {6, 0.15f}};
    const int lead[] = {67, 72, 76};  // G4 C5 E5, then the held chord
    for (int i = 0; i < 3; ++i)
        t.tone(0.13f * static_cast<float>(i), 0.12f, hz(lead[i]), hz(lead[i]), 1.0f, brass, horn);
    // The held chord starts at 0.39 s, just after the third lead note ends at 0.38 s, and runs to
    // the track's end at 1.35 s, releasing over the last 0.35 s.
    const Envelope hold{.attack = 0.03f, .decay = 0.4f, .sustain = 0.6f, .release = 0.35f};
    // The top note, 79, is louder than the other two so that it carries the melody on.
    for (int note : {72, 76, 79})
        t.tone(0.39f, 0.96f, hz(note), hz(note), note == 79 ? 1.0f : 0.6f, hold, horn);
    return finish("fanfare", t, 0.7f, kFade);
}

std::shared_ptr<AudioClip> whoosh() {
    Track t(kEffectRate, 0.45f);
    // The long attack and release with a rising cutoff give the sense of something passing; the
    // low damping narrows the noise to a more pitched rush.
    t.noise(0.0f, 0.45f, 1.0f, {.attack = 0.18f, .decay = 0.15f, .sustain = 0.3f, .release = 0.2f},
            Track::Filter::Band, 400, 2600, 31, 0.5f);
    return finish("whoosh", t, 0.7f, kFade);
}

std::shared_ptr<AudioClip> footsteps() {
    Track t(kEffectRate, 0.7f);
    // The steps are 0.35 s apart, half the track's length, so the pace stays even if the clip is
    // looped. Pitch and noise seed differ between the two feet.
    const float steps[] = {0.02f, 0.37f};
    for (int i = 0; i < 2; ++i) {
        const float f = i == 0 ? 110.0f : 100.0f;
        t.tone(steps[i], 0.09f, f, f * 0.55f, 0.8f, {.attack = 0.002f, .decay = 0.025f, .release = 0.02f},
               {{1, 1}, {2, 0.3f}});
        t.noise(steps[i], 0.06f, 0.35f, {.attack = 0.001f, .decay = 0.015f, .release = 0.01f},
                Track::Filter::Low, 1800, 1200, 41u + static_cast<uint32_t>(i));
    }
    return finish("footsteps", t, 0.6f, kFade);
}

// A rubber ball knocked aside: a low bouncy thump, then a smaller second bounce.
std::shared_ptr<AudioClip> hitBall() {
    Track t(kEffectRate, 0.45f);
    const Envelope thump{.attack = 0.002f, .decay = 0.06f, .release = 0.03f};
    t.tone(0.0f, 0.2f, 210.0f, 95.0f, 1.0f, thump, {{1, 1}, {2, 0.25f}});
    t.noise(0.0f, 0.05f, 0.5f, {.attack = 0.001f, .decay = 0.012f, .release = 0.01f}, Track::Filter::Low,
            1400, 600, 61);
    // Starts exactly when the first thump ends.
    t.tone(0.2f, 0.18f, 240.0f, 130.0f, 0.45f, thump, {{1, 1}, {2, 0.2f}});
    return finish("HitBall", t, 0.7f, kFade);
}

// A crate of TNT going up: a deep falling boom under a long rumble of low noise.
std::shared_ptr<AudioClip> tnt() {
    Track t(kEffectRate, 1.1f);
    t.tone(0.0f, 0.7f, 90.0f, 32.0f, 1.0f, {.attack = 0.003f, .decay = 0.22f, .release = 0.2f},
           {{1, 1}, {1.5f, 0.4f}, {2, 0.3f}});
    // An amplitude above 1 is fine, since finish() rescales the sum; it only sets the rumble
    // against the boom.
    t.noise(0.0f, 1.1f, 1.2f, {.attack = 0.002f, .decay = 0.3f, .sustain = 0.05f, .release = 0.35f},
            Track::Filter::Low, 3000, 180, 71, 0.9f);
    // A burst of 80 ms at the very start supplies the crack.
    t.noise(0.0f, 0.08f, 0.6f, {.attack = 0.0005f, .decay = 0.02f, .release = 0.02f}, Track::Filter::Band,
            2500, 900, 73);
    return finish("Tnt", t, 0.75f, kFade);
}

// A paint bucket knocked over: a hollow tin clang and a short wet splash.
std::shared_ptr<AudioClip> bucket() {
    Track t(kEffectRate, 0.6f);
    t.tone(0.0f, 0.5f, 420.0f, 400.0f, 1.0f, {.attack = 0.001f, .decay = 0.09f, .release = 0.06f},
           {{1, 1}, {2.32f, 0.55f}, {3.87f, 0.3f}, {5.1f, 0.15f}});
    // The splash starts 40 ms after the clang, so the hit is heard first.
    t.noise(0.04f, 0.3f, 0.7f, {.attack = 0.01f, .decay = 0.08f, .release = 0.08f}, Track::Filter::Band, 1800,
            700, 81, 0.5f);
    return finish("Bucket", t, 0.7f, kFade);
}

// The track must last exactly one second for hum() to close its cycles. finish() gets a fade of 0,
// because fading the ends would put a dip into the hum at each loop.
std::shared_ptr<AudioClip> engine(std::string_view name, int fundamental, int pulseRate, float pulseDepth) {
    Track t(kEffectRate, 1.0f);
    t.hum(fundamental, 10, pulseRate, pulseDepth, 1.0f);
    return finish(name, t, 0.5f, 0.0f);
}

// --- music ------------------------------------------------------------------------------------

struct Chord {
    // A MIDI note number, as are the tones.
    int bass;
    std::array<int, 3> tones;
};

// Lets music be written in beats: times are multiplied by the length of a beat before they reach
// the Track.
class Score {
public:
    // At 112 beats a minute a beat is about 0.536 s, so 16 beats make about 8.57 s.
    Score(float bpm, int beats) : beat_(60.0f / bpm), track_(kMusicRate, beat_ * static_cast<float>(beats)) {}

    void note(float atBeat, float beats, int midi, float amp, const Envelope& env,
              std::initializer_list<Partial> partials) {
        track_.tone(atBeat * beat_, beats * beat_, hz(midi), hz(midi), amp, env, partials);
    }
    void tick(float atBeat, float amp, float cutoff, uint32_t seed) {
        // A tick lasts 50 ms whatever the tempo.
        track_.noise(atBeat * beat_, 0.05f, amp, {.attack = 0.001f, .decay = 0.012f, .release = 0.01f},
                     Track::Filter::High, cutoff, cutoff, seed);
    }
    Track& track() { return track_; }

private:
    // Must stay declared before track_: members are initialised in declaration order, and the
    // track's length is computed from beat_.
    float beat_;
    Track track_;
};

const Envelope kPad{.attack = 0.35f, .decay = 1.0f, .sustain = 0.7f, .release = 0.4f};
const Envelope kPluck{.attack = 0.003f, .decay = 0.15f, .sustain = 0.0f, .release = 0.05f};
const Envelope kBass{.attack = 0.01f, .decay = 0.4f, .sustain = 0.35f, .release = 0.1f};

std::shared_ptr<AudioClip> musicMenu() {
    // C - Am - F - G, pad, rising arpeggio, soft bass and off-beat ticks.
    const Chord bars[] = {{48, {60, 64, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}};
    Score s(112.0f, 16);
    // Indexes into arp, which holds the chord an octave up plus its first tone two octaves up. In
    // the first bar that is 72, 76, 79, 84, played as 72 76 79 84 79 76 79 84.
    const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = bars[bar];
        const float at = 4.0f * static_cast<float>(bar);
        for (int tone : c.tones) s.note(at, 4.0f, tone, 0.12f, kPad, {{1, 1}, {2, 0.25f}, {3, 0.08f}});
        const int arp[] = {c.tones[0] + 12, c.tones[1] + 12, c.tones[2] + 12, c.tones[0] + 24};
        // Notes last 0.9 beats but start every half beat, so they overlap. The last one starts at
        // beat 15.5 and would end at 16.4; the track cuts it at 16, with its release fitted to the
        // shorter length.
        for (int i = 0; i < 8; ++i)
            s.note(at + 0.5f * static_cast<float>(i), 0.9f, arp[pattern[i]], 0.16f, kPluck,
                   {{1, 1}, {2, 0.35f}, {3, 0.12f}});
        for (float beat : {0.0f, 2.0f})
            s.note(at + beat, 1.8f, c.bass, 0.3f, kBass, {{1, 1}, {2, 0.4f}, {3, 0.1f}});
        // The seeds restart in each bar, so every bar has the same four ticks.
        for (int i = 0; i < 4; ++i)
            s.tick(at + static_cast<float>(i) + 0.5f, 0.05f, 7000.0f, 50u + static_cast<uint32_t>(i));
    }
    return finish("musicMenu", s.track(), 0.55f, 0.005f);
}

std::shared_ptr<AudioClip> musicTown() {
    // F - C - Dm - Bb, marimba oom-pah under a pentatonic tune over a quiet pad, with a shaker on the
    // eighths.
    const Chord bars[] = {{41, {65, 69, 72}}, {36, {64, 67, 72}}, {38, {62, 65, 69}}, {46, {62, 65, 70}}};
    struct Tune {
        float at, beats;
        int midi;
    };
    // Start beat, length in beats and MIDI note, counted from the start of the piece rather than
    // the bar.
    const Tune tune[] = {{0, 1, 72},     {1, 0.5f, 74},     {1.5f, 0.5f, 72}, {2, 1, 69},  {3, 1, 65},
                         {4, 1, 67},     {5, 0.5f, 69},     {5.5f, 0.5f, 67}, {6, 2, 64},  {8, 1, 65},
                         {9, 0.5f, 69},  {9.5f, 0.5f, 72},  {10, 1, 74},      {11, 1, 72}, {12, 1, 70},
                         {13, 0.5f, 69}, {13.5f, 0.5f, 67}, {14, 1.5f, 65}};
    Score s(120.0f, 16);
    const Envelope marimba{.attack = 0.002f, .decay = 0.12f, .sustain = 0.0f, .release = 0.04f};
    for (int bar = 0; bar < 4; ++bar) {
        const Chord& c = bars[bar];
        const float at = 4.0f * static_cast<float>(bar);
        // The pad sits an octave below the chord as written.
        for (int tone : c.tones) s.note(at, 4.0f, tone - 12, 0.05f, kPad, {{1, 1}, {2, 0.2f}});
        // Bass on beats 0 and 2, chord on beats 1 and 3: the two halves of the oom-pah.
        for (float beat : {0.0f, 2.0f}) s.note(at + beat, 1.0f, c.bass, 0.35f, marimba, {{1, 1}, {4, 0.25f}});
        for (float beat : {1.0f, 3.0f})
            for (int tone : c.tones) s.note(at + beat, 0.8f, tone, 0.1f, marimba, {{1, 1}, {3.9f, 0.2f}});
        // Odd eighths, which fall between the beats, are the louder ones.
        for (int i = 0; i < 8; ++i)
            s.tick(at + 0.5f * static_cast<float>(i), i % 2 == 0 ? 0.03f : 0.045f, 6000.0f,
                   70u + static_cast<uint32_t>(i));
    }
    // The tune is raised an octave above its written notes to stand clear of the chords.
    for (const Tune& n : tune)
        s.note(n.at, n.beats, n.midi + 12, 0.18f,
               {.attack = 0.004f, .decay = 0.25f, .sustain = 0.15f, .release = 0.06f}, {{1, 1}, {2, 0.2f}});
    return finish("musicTown", s.track(), 0.55f, 0.005f);
}

struct Maker {
    std::string_view name;
    std::function<std::shared_ptr<AudioClip>()> make;
};

// A row here is enough to make a sound known to clipNames(), make(), shared() and prepareAll(). If
// a name appeared twice, lookups would find the first.
const std::vector<Maker>& makers() {
    // Never destroyed: a worker still making clips at exit must not find the list gone.
    static const auto* list = new std::vector<Maker>{
        {"click0", click0},
        {"click1", [] { return twoTone("click1", 660.0f, 990.0f); }},
        {"click2", [] { return twoTone("click2", 880.0f, 587.0f); }},
        {"click3", click3},
        {"click4", click4},
        {"click5", click5},
        {"popupOpen", [] { return popup("popupOpen", 420.0f, 880.0f); }},
        {"popupClose", [] { return popup("popupClose", 800.0f, 380.0f); }},
        {"coin", coin},
        {"cashDrop", cashDrop},
        {"typing", typing},
        {"zoom", zoom},
        {"fanfare", fanfare},
        {"whoosh", whoosh},
        {"footsteps", footsteps},
        {"HitBall", hitBall},
        {"Tnt", tnt},
        {"Bucket", bucket},
        {"engineLow", [] { return engine("engineLow", 48, 12, 0.35f); }},
        {"engineHigh", [] { return engine("engineHigh", 96, 30, 0.25f); }},
        {"musicMenu", musicMenu},
        {"musicTown", musicTown},
    };
    return *list;
}

// The process's clips, one slot per name, each made once by whichever thread asks first.
struct Slot {
    // A once_flag can be neither copied nor moved, so slots() creates the vector at its full size
    // and it cannot grow later.
    std::once_flag made;
    std::shared_ptr<AudioClip> clip;
};

std::vector<Slot>& slots() {
    static auto* list = new std::vector<Slot>(makers().size());  // never destroyed, as above
    return *list;
}

}  // namespace

// The span looks into a static vector, so it stays valid after the call.
std::span<const std::string_view> clipNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        for (const Maker& m : makers()) out.push_back(m.name);
        return out;
    }();
    return names;
}

// Computes the samples during the call and returns a clip the caller does not share. Names must
// match exactly, case included ("HitBall", not "hitBall"); an unknown one gives null.
std::shared_ptr<AudioClip> make(std::string_view name) {
    for (const Maker& m : makers())
        if (m.name == name) return m.make();
    return nullptr;
}

std::shared_ptr<AudioClip> shared(std::string_view name) {
    const std::vector<Maker>& list = makers();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].name != name) continue;
        // The slot has the same index as the recipe, since slots() is sized from makers().
        Slot& slot = slots()[i];
        // The samples come when someone first plays or reads the clip: a race holds the menu's
        // music it never plays.
        std::call_once(slot.made, [&] {
            // Only the first caller for this name runs the block. call_once makes others wait for
            // it and see its writes, which is why slot.clip can be returned below without a lock.
            slot.clip = std::make_shared<AudioClip>();
            slot.clip->name = std::string(list[i].name);
            // The recipe is captured by value, while the clip comes in as an argument: a captured
            // shared_ptr to it would make the clip own itself. The samples are moved out of the
            // temporary clip, and the name set above is kept.
            slot.clip->maker = [make = list[i].make](AudioClip& clip) {
                const std::shared_ptr<AudioClip> made = make();
                clip.samples = std::move(made->samples);
                clip.channels = made->channels;
                clip.frequency = made->frequency;
            };
        });
        return slot.clip;
    }
    return nullptr;
}

void prepareAll() {
    if constexpr (!kHasWorkerThreads) return;  // each clip is made on its first use instead
    static std::once_flag started;
    // Later calls do nothing, so the thread starts once per process, and the caller does not wait
    // for the clips.
    std::call_once(started, [] {
        // Detached: at exit the process ends it; nothing it touches is ever destroyed.
        std::thread([] {
            // Works in list order, so the short interface sounds come before the longer music.
            // shared() cannot return null here, as the names come from the list itself.
            for (const Maker& m : makers()) shared(m.name)->prepare();
        }).detach();
    });
}

}  // namespace mr::synth
