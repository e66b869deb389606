/*
 * Hands the level's three shapes, converted to indices, to the shape buttons each time the level
 * is enabled.
 */
#include "race/LevelShapeShifting.h"

#include "race/hud/ShapeShiftButtons.h"

namespace mr {

void LevelShapeShifting::onEnable() {
    if (!shapeShiftButtons) return;
    shapeShiftButtons->Shape1Index = shapeIndex(Shape1Index);
    shapeShiftButtons->Shape2Index = shapeIndex(Shape2Index);
    shapeShiftButtons->Shape3Index = shapeIndex(Shape3Index);
}

}  // namespace mr
