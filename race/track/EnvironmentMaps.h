#pragma once
// The environment map scenes the scene handler adds to the race: "Map_Default" (green meadows,
// trees), "Map_Snow" (snowfields, white-capped pines) and "Map_Sand" (dunes, rocks and cacti). Each
// brings its ground colours, mountains, sky colour and fog around the four lanes.

#include <glm/glm.hpp>
#include <string>

namespace mr {

class Engine;
class Scene;

struct EnvironmentLook {
    std::string name;
    glm::vec4 ground, groundDark, mountains, mountainTops, sky, fog;
    int scenery = 0;  // 0 trees, 1 pines, 2 rocks and cacti
};

// The look of map number id (0 default, 1 snow, 2 sand; others wrap).
EnvironmentLook environmentLook(int id);

// Builds map id into scene and sets the sky of the scene's main camera and the fog.
void buildEnvironmentMap(Scene& scene, int id);

// Registers the three map scenes under their names.
void registerEnvironmentMaps(Engine& engine);

}  // namespace mr
