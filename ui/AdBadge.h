#pragma once
// The small red "AD" badge on the corner of a control that plays a rewarded ad, so the player
// knows before tapping that an ad comes first.

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"

namespace mr {

// Adds the badge "AdBadge" to a top corner of the button ({0, 1} left, {1, 1} right), returns it.
GameObject& addAdBadge(GameObject& button, glm::vec2 corner = {0.0f, 1.0f});

}  // namespace mr
