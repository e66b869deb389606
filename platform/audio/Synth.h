#pragma once
// The game's sounds, made in code (no sound files ship with the game), once per process. All clips are
// mono 16-bit; effects at 44.1 kHz, music at 22.05 kHz. Loops start and end at rest, so they wrap
// without a click. Ask for them by name through Audio::of(engine).clip(name):
//
//   click0 .. click5   UI taps: 0 general, 1 go forward, 2 back, 3 card choice, 4 upgrade done,
//                      5 reward credited
//   popupOpen          a panel or dialog opens (rising blip)
//   popupClose         it closes (falling blip)
//   coin               one coin collected
//   cashDrop           a pile of coins landing
//   typing             loop: key taps under typed text
//   zoom               a rising swoosh for a camera or reward zoom
//   fanfare            a short brass-like win flourish
//   whoosh             a quick air swish (shape change, spin)
//   footsteps          loop: two steps of a runner
//   HitBall            a rolling ball knocked aside (bouncy thump)
//   Tnt                a TNT obstacle blown up (boom and rumble)
//   Bucket             a paint bucket knocked over (tin clang and splash)
//   engineLow          loop: a slow, deep motor hum (trucks, tanks, buses)
//   engineHigh         loop: a faster, higher motor hum (bikes, scooters, cars)
//   musicMenu          loop: calm menu music, about 8.6 s
//   musicTown          loop: bright town music, 8 s

#include <memory>
#include <span>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace mr::synth {

inline constexpr int kEffectRate = 44100;
inline constexpr int kMusicRate = 22050;

// Every name above, in that order.
std::span<const std::string_view> clipNames();
// Builds the clip called name; nullptr for a name the synthesiser does not know. Same name, same
// samples: the synthesiser has its own fixed noise seeds and never touches the engine's Random.
std::shared_ptr<AudioClip> make(std::string_view name);
// The process's one copy of that clip. Its samples are made when it is first played or read (a
// second thread needing a clip being made waits for it). Clips never change once made, so every
// engine shares them.
std::shared_ptr<AudioClip> shared(std::string_view name);
// Starts making every clip on a worker thread, so later requests find them ready; returns at once.
void prepareAll();

}  // namespace mr::synth
