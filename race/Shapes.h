#pragma once
// Racer shapes and the tags of track pieces. The shape value also indexes each shape's icon and
// per-shape tables; tags are literal and case-sensitive.

#include <string_view>

namespace mr {

enum class Shapes : int {
    Human = 0,
    Car = 1,
    Parachute = 2,
    Boat = 3,
    ZombieTruck = 4,
    Scooter = 5,
    Tank = 6,
    SnowBus = 7,
    QuadBike = 8,
    HeavyBike = 9,
    AirPlane = 10,  // the hot-air balloon
    HoverBoard = 11,
    None = 100,  // an empty button slot
};

inline constexpr int kShapeCount = 12;

// The enumerator's name ("Human", "ZombieTruck", ...); "None" for anything else.
std::string_view shapeName(Shapes s);
// Shapes value from its index; None when out of range.
Shapes shapeFromIndex(int index);
inline int shapeIndex(Shapes s) {
    return static_cast<int>(s);
}

namespace tags {
inline constexpr const char* StairSlope = "StairSlope";
inline constexpr const char* Cliff = "Cliff";
inline constexpr const char* Obstacle = "Obstacle";
inline constexpr const char* Bucket = "Bucket";
inline constexpr const char* Water = "Water";
inline constexpr const char* BoatPusher = "BoatPusher";
inline constexpr const char* BoatStopper = "BoatStopper";
inline constexpr const char* Ice = "Ice";
inline constexpr const char* Sand = "Sand";
inline constexpr const char* Bridge = "Bridge";
inline constexpr const char* Ball = "Ball";
inline constexpr const char* TrainBlocker = "TrainBlocker";
inline constexpr const char* Untagged = "Untagged";  // the engine default, treated like TrainBlocker
inline constexpr const char* CarPusher = "CarPusher";
inline constexpr const char* Ramp = "Ramp";
inline constexpr const char* Cash = "Cash";
inline constexpr const char* FinishA = "FinishA";
inline constexpr const char* AI = "AI";  // the root of each computer racer
}  // namespace tags

}  // namespace mr
