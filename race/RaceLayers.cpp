/*
 * Names the race layers and builds the ignore masks as a chain, so a layer added to the runner's
 * mask also reaches the vehicles and the tank.
 */
#include "race/RaceLayers.h"

namespace mr {

void registerRaceLayers() {
    layers::setName(kRacerLayer, "Racer");
    layers::setName(kObstacleLayer, "Obstacle");
    layers::setName(kClimbGuideLayer, "ClimbGuide");
}

LayerMask ignoreMaskForRunner() {
    return layerBit(kRacerLayer) | layerBit(kIgnoreRaycastLayer);
}
LayerMask ignoreMaskForVehicle() {
    return ignoreMaskForRunner() | layerBit(kClimbGuideLayer);
}
LayerMask ignoreMaskForTank() {
    return ignoreMaskForVehicle() | layerBit(kObstacleLayer);
}

}  // namespace mr
