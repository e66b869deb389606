#pragma once
// The flow screens' palette and a few helpers for labels and objects reached by reference.

#include <glm/glm.hpp>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/UiTypes.h"

namespace mr {

namespace palette {
inline const glm::vec4 kNight = ui::rgb(0x14213D);
inline const glm::vec4 kPanel = ui::rgb(0x243B6B);
inline const glm::vec4 kPanelLight = ui::rgb(0x33518F);
inline const glm::vec4 kGold = ui::rgb(0xFFC93C);
inline const glm::vec4 kOrange = ui::rgb(0xFF8A3D);
inline const glm::vec4 kGreen = ui::rgb(0x43C465);
inline const glm::vec4 kRed = ui::rgb(0xF0524F);
inline const glm::vec4 kBlue = ui::rgb(0x3DA5FF);
inline const glm::vec4 kPurple = ui::rgb(0xA066FF);
inline const glm::vec4 kWhite = ui::rgb(0xFFFFFF);
inline const glm::vec4 kInk = ui::rgb(0x1B1B2F);
inline const glm::vec4 kShade = ui::rgba(0x000000B0);
}  // namespace palette

// Writes the label on the object (or its first label below); nothing for an empty reference.
void setLabel(const Ref<GameObject>& object, const std::string& text);
std::string labelOf(const Ref<GameObject>& object);
void setActive(const Ref<GameObject>& object, bool active);

}  // namespace mr
