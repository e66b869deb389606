#pragma once
// The small red "AD" badge on the corner of a control that plays a rewarded ad, so the player
// knows before tapping that an ad comes first.

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"

namespace mr {

// Beside: on the corner, with the button's "Label" moved aside so the words stay whole.
// Above: over the top edge, clear of the words, for a button too narrow to give up the room.
enum class AdBadgeSpot { Beside, Above };

// Adds the badge "AdBadge" to a top corner of the button ({0, 1} left, {1, 1} right), returns it.
GameObject& addAdBadge(GameObject& button, glm::vec2 corner = {0.0f, 1.0f},
                       AdBadgeSpot spot = AdBadgeSpot::Beside);

}  // namespace mr
