#pragma once
// The object swap that completes a racer's shape switch: the new shape takes the old one's place
// (lifted onto stairs for the car and the truck), the old one is deactivated, the new activated.

#include <glm/vec3.hpp>

#include "platform/core/Layers.h"
#include "race/Shapes.h"

namespace mr {

class Engine;
class GameObject;
class Rigidbody;

struct ShapeSwapDef {
    GameObject* from = nullptr;
    GameObject* to = nullptr;
    Shapes toShape = Shapes::Human;
    LayerMask IgnoreMe = 0;
    bool pitchOnStairs = false;  // the computer racers also tilt the vehicle onto the slope
};

// A racer root's shape object for a Shapes value, read from its per-shape fields (null for None,
// an unset field, or the hover board on a racer that has none).
template <class Racer>
GameObject* racerShapeObject(const Racer& r, Shapes s) {
    switch (s) {
        case Shapes::Human:
            return r.humanShape.get();
        case Shapes::Car:
            return r.jeepShape.get();
        case Shapes::Parachute:
            return r.jumpSuiteShape.get();
        case Shapes::Boat:
            return r.boatShape.get();
        case Shapes::ZombieTruck:
            return r.zombieTruckShape.get();
        case Shapes::Scooter:
            return r.scooterShape.get();
        case Shapes::Tank:
            return r.ArmyTankShape.get();
        case Shapes::SnowBus:
            return r.SnowBusShape.get();
        case Shapes::QuadBike:
            return r.QuadBikeShape.get();
        case Shapes::HeavyBike:
            return r.HeavyBikeShape.get();
        case Shapes::AirPlane:
            return r.hotBalloonShape.get();
        case Shapes::HoverBoard:
            if constexpr (requires { r.hoverBoard; }) return r.hoverBoard.get();
            return nullptr;
        case Shapes::None:
            break;
    }
    return nullptr;
}

// Returns the new shape's body (null if it has none).
Rigidbody* swapShapeObjects(const ShapeSwapDef& def);

// The shape object's body, searched on the object itself.
Rigidbody* shapeBody(GameObject* shapeObject);

// Distance from a racer's start to its own finish line: every lane carries one, and the racer's
// own is the nearest. 0 when the race has none.
float distanceToOwnFinish(Engine& engine, const glm::vec3& start);

}  // namespace mr
