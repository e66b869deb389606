#pragma once
// The physics playground (--demo physics): a racer box driven by its velocity along a track,
// probing down with a ray and ahead with a sphere (hit markers show where), hopping obstacles,
// pushing a crate, crossing a cash trigger that lights up while occupied, and balls rolling
// down a ramp.

namespace mr {

class Engine;

inline constexpr const char* kPhysicsDemoScene = "PhysicsDemo";

// Registers the scene kPhysicsDemoScene.
void registerPhysicsDemo(Engine& engine);

}  // namespace mr
