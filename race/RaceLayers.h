#pragma once
// Layers the race content uses, and the probe masks of the racers' shapes.

#include "platform/core/Layers.h"

namespace mr {

inline constexpr int kRacerLayer = 8;        // every racer shape; probes never see their own racer
inline constexpr int kObstacleLayer = 9;     // obstacles, which the tank's probes look through
inline constexpr int kClimbGuideLayer = 10;  // the trigger skins on cliff faces the runner climbs by

// Names the race layers (idempotent).
void registerRaceLayers();

// What a shape's probes ignore: its own racers, the raycast-ignore layer, and by shape the
// obstacles (tank) or the climb guides (everyone but the runner).
LayerMask ignoreMaskForRunner();
LayerMask ignoreMaskForVehicle();
LayerMask ignoreMaskForTank();

}  // namespace mr
