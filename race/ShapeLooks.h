#pragma once
// The look of the twelve racer shapes: low-poly composites in flat colours, each recognisable at a
// glance on a phone (a running figure, a jeep, a glider with its canopy, a boat, a caged truck, a
// scooter, a tank, a snow bus, a quad bike, a heavy bike, a hot-air balloon, a hover board), with
// the racer's own colour on the main body.

#include <glm/glm.hpp>
#include <memory>

#include "race/Shapes.h"

namespace mr {

class GameObject;
class Mesh;

// Lane colours: the player blue, the computer racers green, red and yellow.
inline constexpr glm::vec4 kPlayerColor{0.2f, 0.55f, 1.0f, 1.0f};
inline constexpr glm::vec4 kAiColors[3] = {
    {0.65f, 0.3f, 0.9f, 1.0f},  // "blue" racer: violet, apart from the player
    {0.2f, 0.75f, 0.3f, 1.0f},
    {0.9f, 0.22f, 0.2f, 1.0f}};

// The shape's mesh with its feet (or wheels) at y = -feetBelow and its front along +Z; built once per
// process for each look and shared by every racer and race that asks for it again.
std::shared_ptr<const Mesh> makeShapeMesh(Shapes shape, glm::vec4 bodyColor, float feetBelow = 0.0f);

// The human's crawl stroke for water, placed like makeShapeMesh's runner.
std::shared_ptr<const Mesh> makeSwimmerMesh(glm::vec4 bodyColor, float feetBelow = 0.0f);

// The super runner's body is white so that its material alone gives it the super character's
// colour: re-dresses the human shape's run and swim meshes that way.
void dressSuperRunner(GameObject& humanShape);

// Dresses every shape of a racer root (a PlayerController or AIController) in its look: the mesh of
// each shape's "Model" child is replaced, keeping the model's place so animations still apply.
void applyShapeLooks(GameObject& racerRoot, glm::vec4 bodyColor);

}  // namespace mr
