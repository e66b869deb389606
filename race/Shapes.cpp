/*
 * Maps shape values to names and plain indexes back to shape values, with None as the answer for
 * whatever does not match.
 */
#include "race/Shapes.h"

namespace mr {

std::string_view shapeName(Shapes s) {
    // There is no default case, so a compiler that checks enum switches can warn when a new shape
    // lacks a name.
    switch (s) {
        case Shapes::Human:
            return "Human";
        case Shapes::Car:
            return "Car";
        case Shapes::Parachute:
            return "Parachute";
        case Shapes::Boat:
            return "Boat";
        case Shapes::ZombieTruck:
            return "ZombieTruck";
        case Shapes::Scooter:
            return "Scooter";
        case Shapes::Tank:
            return "Tank";
        case Shapes::SnowBus:
            return "SnowBus";
        case Shapes::QuadBike:
            return "QuadBike";
        case Shapes::HeavyBike:
            return "HeavyBike";
        case Shapes::AirPlane:
            return "AirPlane";
        case Shapes::HoverBoard:
            return "HoverBoard";
        case Shapes::None:
            break;
    }
    return "None";
}

Shapes shapeFromIndex(int index) {
    // 11 gives HoverBoard, while 12, -1 and 100 all end as None.
    if (index >= 0 && index < kShapeCount) return static_cast<Shapes>(index);
    return Shapes::None;
}

}  // namespace mr
