#pragma once
// Which shape gets the terrain in front of and under a racer: the player's hand hints use it,
// and so do the computer racers' stand-in decisions.

#include <optional>
#include <vector>

#include "race/Probe.h"
#include "race/Shapes.h"

namespace mr {

class Random;

// The hinted shape for the probe results, or nothing when no rule gives one. offered holds the
// level's shapes in button order (as Shapes values); in front of a boat stopper one of them is
// drawn at random with rng.
std::optional<Shapes> HintShapeFor(const ProbeHit& down, const ProbeHit& forward, Shapes current,
                                   const std::vector<int>& offered, Random& rng);

// The terrain rules alone (stairs, cliffs, walls, obstacles, balls, stoppers, water, bridges, ice,
// sand, open air); nothing when none applies.
std::optional<Shapes> TerrainRuleShape(const ProbeHit& down, const ProbeHit& forward, Shapes current,
                                       const std::vector<int>& offered, Random& rng);
// Whether the fallback rules may pick a ground shape at all.
bool anyGroundShapeOffered(const ProbeHit& down, const std::vector<int>& offered);

bool isOffered(const std::vector<int>& offered, Shapes s);

}  // namespace mr
