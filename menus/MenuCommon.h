#pragma once
// Small helpers the menu components share: click sounds, number formats and the burst of scale.

#include <string>

#include "platform/core/GameObject.h"

namespace mr {

class Controller;

// SoundController::Click when the scene has a sound object (0 general, 1 forward, 2 back, 3 card,
// 4 upgrade done, 5 reward).
void menuClick(int index);
// The live profile, or nullptr with a one-line log naming who asked.
Controller* menuProfile(const char* who);

// At least two digits: 5 -> "05", 224 -> "224", -3 -> "-03".
std::string format00(long long value);
inline std::string format00(int value) {
    return format00(static_cast<long long>(value));
}
// Rounded to whole units first, like a "00" format string does with a float.
std::string format00(float value);
// The shortest decimal form of a float: 12 -> "12", 0.5 -> "0.5", 1.25 -> "1.25".
std::string shortNumber(float value);
// Wraps text in the green colour tags the reward messages use.
std::string green(const std::string& text);

// A short pop of scale on an element: the menu's "something happened here".
void playBurst(GameObject& object);

}  // namespace mr
