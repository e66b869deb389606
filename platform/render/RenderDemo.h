#pragma once
// The renderer's playground (--demo render): coloured primitives, composites (a car, trees, an
// arch), fog in the distance, a particle fountain, blob shadows and a camera.

namespace mr {

class Engine;

inline constexpr const char* kRenderDemoScene = "RenderDemo";

// Registers the scene kRenderDemoScene.
void registerRenderDemo(Engine& engine);

}  // namespace mr
