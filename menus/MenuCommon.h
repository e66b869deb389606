#pragma once
// Small helpers the menu components share: click sounds, number formats, showing scene objects
// through weak handles, and the menu's colours.

#include <glm/glm.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/UiTypes.h"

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

inline void setShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->setActive(shown);
}
inline bool isShown(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeSelf();
}

// A short pop of scale on an element: the menu's "something happened here".
void playBurst(GameObject& object);

namespace menucolor {
inline const glm::vec4 kSky = ui::rgb(0x5EC8F2);
inline const glm::vec4 kNavy = ui::rgb(0x1D3557);
inline const glm::vec4 kPanel = ui::rgb(0xFFFFFF);
inline const glm::vec4 kPanelSoft = ui::rgb(0xEEF4FA);
inline const glm::vec4 kInk = ui::rgb(0x2B3A55);
inline const glm::vec4 kMuted = ui::rgb(0x7A8CA0);
inline const glm::vec4 kGreen = ui::rgb(0x43C465);
inline const glm::vec4 kGreenDark = ui::rgb(0x2E9E4E);
inline const glm::vec4 kGold = ui::rgb(0xFFC93C);
inline const glm::vec4 kOrange = ui::rgb(0xFF8A3D);
inline const glm::vec4 kBlue = ui::rgb(0x3DA5F5);
inline const glm::vec4 kPurple = ui::rgb(0x9B6BFF);
inline const glm::vec4 kRed = ui::rgb(0xF0524F);
inline const glm::vec4 kGrey = ui::rgb(0xB8C2CC);
inline const glm::vec4 kShade = ui::rgba(0x0B1530A8);
inline const glm::vec4 kWhite{1.0f};
}  // namespace menucolor

}  // namespace mr
