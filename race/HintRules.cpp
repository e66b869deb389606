/*
 * Picks a shape from what the probes below and ahead hit. HintShapeFor asks the terrain rules
 * first; when they give nothing and a ground shape may be used, it falls back to a preference list
 * chosen by the current shape. The functions keep no state of their own, and the one random choice
 * draws from the caller's rng.
 */
#include "race/HintRules.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace mr {

bool isOffered(const std::vector<int>& offered, Shapes s) {
    return std::find(offered.begin(), offered.end(), shapeIndex(s)) != offered.end();
}

namespace {
// The first offered shape of the list, else fallback.
std::optional<Shapes> firstOffered(const std::vector<int>& offered, std::initializer_list<Shapes> order,
                                   std::optional<Shapes> fallback) {
    for (Shapes s : order)
        if (isOffered(offered, s)) return s;
    return fallback;
}
}  // namespace

std::optional<Shapes> TerrainRuleShape(const ProbeHit& down, const ProbeHit& forward, Shapes current,
                                       const std::vector<int>& offered, Random& rng) {
    auto has = [&](Shapes s) { return isOffered(offered, s); };
    // Rule order is the priority, since the first match wins. In open air an airplane goes to Car
    // before Parachute is considered, so swapping these two lines changes the result when both are
    // offered.
    if (!forward && !down && current == Shapes::AirPlane && has(Shapes::Car)) return Shapes::Car;
    if (!forward && !down && has(Shapes::Parachute)) return Shapes::Parachute;
    if ((forward.is(tags::StairSlope) || down.is(tags::StairSlope)) && has(Shapes::Human))
        return Shapes::Human;
    // Here, as with Tank, ZombieTruck and the bridge's Human, the answer can be a shape missing
    // from offered, so a caller that needs an offered one must check.
    if (forward.is(tags::Cliff)) return has(Shapes::AirPlane) ? Shapes::AirPlane : Shapes::Human;
    if ((forward.is(tags::TrainBlocker) || forward.is(tags::Untagged)) && has(Shapes::AirPlane))
        return Shapes::AirPlane;
    if (forward.is(tags::Obstacle) || forward.is(tags::Bucket)) return Shapes::Tank;
    if (forward.is(tags::Ball)) return Shapes::ZombieTruck;
    if (forward.is(tags::BoatStopper)) {
        // Nothing can be drawn from an empty list.
        if (offered.empty()) return std::nullopt;
        return shapeFromIndex(offered[rng.range(0, static_cast<int>(offered.size()))]);
    }
    if ((down.is(tags::Water) || down.is(tags::BoatPusher)) && has(Shapes::Boat)) return Shapes::Boat;
    if (down.is(tags::Bridge)) return has(Shapes::Scooter) ? Shapes::Scooter : Shapes::Human;
    if (down.is(tags::Ice) && has(Shapes::SnowBus)) return Shapes::SnowBus;
    if (down.is(tags::Sand) && has(Shapes::QuadBike)) return Shapes::QuadBike;
    return std::nullopt;
}

bool anyGroundShapeOffered(const ProbeHit& down, const std::vector<int>& offered) {
    // Car counts only with ground below; ZombieTruck and Human count regardless.
    return (down && isOffered(offered, Shapes::Car)) || isOffered(offered, Shapes::ZombieTruck) ||
           isOffered(offered, Shapes::Human);
}

std::optional<Shapes> HintShapeFor(const ProbeHit& down, const ProbeHit& forward, Shapes current,
                                   const std::vector<int>& offered, Random& rng) {
    if (auto s = TerrainRuleShape(down, forward, current, offered, rng)) return s;
    if (!anyGroundShapeOffered(down, offered)) return std::nullopt;
    // Each list leaves out the current shape. From Boat with only Human and Scooter offered, Car
    // and ZombieTruck are passed over and Scooter is returned; with only Scooter offered, the
    // check above has already returned nothing.
    switch (current) {
        case Shapes::Boat:
            return firstOffered(offered, {Shapes::Car, Shapes::ZombieTruck, Shapes::Scooter}, Shapes::Human);
        case Shapes::ZombieTruck:
            return firstOffered(offered, {Shapes::Car, Shapes::Scooter}, Shapes::Human);
        case Shapes::Scooter:
            return firstOffered(offered, {Shapes::Car, Shapes::ZombieTruck}, Shapes::Human);
        case Shapes::Car:
            return firstOffered(offered, {Shapes::ZombieTruck, Shapes::Scooter}, Shapes::Human);
        default:
            return firstOffered(offered, {Shapes::ZombieTruck, Shapes::Car}, std::nullopt);
    }
}

}  // namespace mr
