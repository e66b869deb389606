/*
 * Reapplies a fixed world rotation every frame, undoing inherited parent turns.
 */
#include "town/LookDownToEarth.h"

#include "platform/core/GameObject.h"

namespace mr {

void LookDownToEarth::update() {
    transform().setEulerAngles({-90.0f, 0.0f, 0.0f});
}

}  // namespace mr
