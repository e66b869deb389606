/*
 * Fixes opaque RGBA values, with channels from 0 to 1, and brings the UI palette's white into the
 * same namespace. Being inline, each constant is one shared object however many source files
 * include it, and the namespace keeps names such as kGold apart from others.
 */
#pragma once
// The colours the track is dressed in (vertex colours of the dressing meshes).

#include <glm/glm.hpp>

#include "ui/Palette.h"

namespace mr::trackcolor {

inline const glm::vec4 kRock{0.55f, 0.5f, 0.46f, 1.0f};
inline const glm::vec4 kRockDark{0.42f, 0.38f, 0.35f, 1.0f};
inline const glm::vec4 kStep{0.78f, 0.74f, 0.68f, 1.0f};
inline const glm::vec4 kStepEdge{0.55f, 0.52f, 0.48f, 1.0f};
inline const glm::vec4 kWoodLight{0.78f, 0.58f, 0.34f, 1.0f};
inline const glm::vec4 kWoodDark{0.5f, 0.33f, 0.18f, 1.0f};
using palette::kWhite;
inline const glm::vec4 kCurrent{0.85f, 0.97f, 1.0f, 1.0f};
inline const glm::vec4 kStopper{0.95f, 0.3f, 0.2f, 1.0f};
inline const glm::vec4 kGold{1.0f, 0.8f, 0.15f, 1.0f};
inline const glm::vec4 kCashGreen{0.3f, 0.75f, 0.35f, 1.0f};
inline const glm::vec4 kPath{0.66f, 0.55f, 0.42f, 1.0f};
inline const glm::vec4 kIcePale{0.72f, 0.88f, 0.97f, 1.0f};

}  // namespace mr::trackcolor
