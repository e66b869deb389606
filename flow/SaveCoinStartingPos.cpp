/*
 * Records the local position at each activation, replacing the previous one.
 */
#include "flow/SaveCoinStartingPos.h"

#include "platform/core/Transform.h"

namespace mr {

void SaveCoinStartingPos::onEnable() {
    StaringPos = transform().localPosition();
}

}  // namespace mr
