#pragma once
// The twelve shape icons and the shape buttons' backgrounds, drawn in code and registered as images
// "ShapeIcons/<Shapes name>" ("ShapeIcons/Car" ...), "ShapeButtons/Selected" and
// "ShapeButtons/NotSelected".

#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Image.h"
#include "race/Shapes.h"

namespace mr {

class Engine;

// Draws one icon (transparent outside the silhouette), size x size pixels.
Image drawShapeIcon(Shapes s, int size = 128);
// Registers the icons and backgrounds (once per engine; later calls only look them up).
void registerShapeIcons(Engine& engine);
std::string shapeIconPath(Shapes s);
// Icons indexed by Shapes value 0-11.
std::vector<std::shared_ptr<const Image>> loadShapeIcons(Engine& engine);

}  // namespace mr
