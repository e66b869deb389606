/*
 * Plays a race by itself: it cuts the track into zones of one terrain each, estimates how long
 * each shape needs per zone, and picks the cheapest sequence of shapes including the cost of
 * switching. prepare() does this once the track is built and turns the result into positions at
 * which to tap. From then on update() either follows those positions through the shape buttons,
 * with a fallback when the racer is stuck, or drags a pointer to steer the board on bonus levels.
 */
#include "race/autoplay/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "profile/GlobalConstant.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/hud/ShapeShiftButtons.h"
#include "race/track/RaceContent.h"

namespace mr {

namespace {

// Large but finite, so planShapes() can still add and compare routes when a zone suits none of the
// shapes; such a route then has as few of these zones as possible.
constexpr float kNever = 1e6f;          // a shape that cannot cross a zone
constexpr float kLeaveSeconds = 0.32f;  // the leave animation, plus the frame the tap lands in

// Pace on flat going, metres per second, by shape (the player's speeds).
float flatSpeed(Shapes s) {
    switch (s) {
        case Shapes::Human:
            return 6.0f;
        case Shapes::Car:
            return GlobalConstant::speedCarPlayer;
        case Shapes::HeavyBike:
            return 9.2f;
        case Shapes::Scooter:
            return 8.0f;
        case Shapes::ZombieTruck:
            return GlobalConstant::speedZombieTruckPlayer;
        case Shapes::Tank:
            return 5.0f;
        case Shapes::SnowBus:
        case Shapes::QuadBike:
            return 8.0f / 1.5f;
        case Shapes::AirPlane:
            return 3.5f;
        case Shapes::Parachute:
            return 5.0f / 2.4f;
        default:
            // The boat, the hover board and None have no pace on the ground; over() turns the 0
            // into kNever.
            return 0.0f;
    }
}

// The truck and the tank are left out because crossingTime() gives them their own paces on ice,
// sand and water.
bool isWheeled(Shapes s) {
    return s == Shapes::Car || s == Shapes::HeavyBike || s == Shapes::Scooter || s == Shapes::SnowBus ||
           s == Shapes::QuadBike;
}

float over(float length, float speed) {
    return speed > 0.0f ? length / speed : kNever;
}

}  // namespace

// Zones come out in track order with world z bounds. Most segments become one zone; water with a
// stopper, gaps and stairs are split, because the best shape can change inside them.
std::vector<TrackZone> zonesOf(const LevelFile& level, const LanePlan& plan) {
    std::vector<TrackZone> zones;
    auto push = [&](TrackZone z) {
        // Drops the empty pieces that the splits can leave, such as the water before a stopper at
        // the very start.
        if (z.endZ - z.startZ > 0.01f) zones.push_back(z);
    };
    for (const SegmentSpan& span : plan.spans) {
        const LevelSegment& s = level.track[span.index];
        TrackZone z{.kind = s.kind,
                    .stopper = false,
                    .startZ = span.startZ,
                    .endZ = span.endZ,
                    .startY = span.startY,
                    .endY = span.endY,
                    .pushed = 0.0f,
                    .height = s.height,
                    .count = s.count};
        switch (s.kind) {
            case SegmentKind::Water: {
                // Sums the length of pusher water between a and b, both measured from the
                // segment's start. A pusher outside the range adds 0.
                auto pushedIn = [&](float a, float b) {
                    float total = 0.0f;
                    for (const WaterSpan& p : s.pushers)
                        total += std::max(0.0f, std::min(b, p.from + p.length) - std::max(a, p.from));
                    return total;
                };
                if (s.stopperAt < 0.0f) {
                    z.pushed = pushedIn(0.0f, s.length);
                    push(z);
                    break;
                }
                // The stopper zone reaches 1.5 m to each side, clipped to the segment. With length
                // 20, a stopper at 10 and a pusher from 5 to 15, the zones are 0 to 8.5, 8.5 to
                // 11.5 and 11.5 to 20, with 3.5 m, 0 m and 3.5 m pushed.
                const float a = std::max(0.0f, s.stopperAt - 1.5f),
                            b = std::min(s.length, s.stopperAt + 1.5f);
                TrackZone before = z, at = z, after = z;
                before.endZ = span.startZ + a;
                before.pushed = pushedIn(0.0f, a);
                at.startZ = before.endZ;
                at.endZ = span.startZ + b;
                at.stopper = true;
                after.startZ = at.endZ;
                after.pushed = pushedIn(b, s.length);
                push(before);
                push(at);
                push(after);
                break;
            }
            case SegmentKind::Gap: {
                // The last 2 m of a gap are solid ground at the end height, so a 10 m gap becomes
                // 8 m of gap and 2 m of ground.
                TrackZone ledge = z;
                z.endZ = span.endZ - 2.0f;
                ledge.kind = SegmentKind::Ground;
                ledge.startZ = z.endZ;
                ledge.startY = ledge.endY;
                push(z);
                push(ledge);
                break;
            }
            case SegmentKind::Stairs: {
                // The steps fill the last stretch, as long as they are high. A 10 m segment with a
                // rise of 4 gives 6 m of flat ground and 4 m of stairs.
                TrackZone landing = z;
                landing.kind = SegmentKind::Ground;
                landing.endZ = span.endZ - s.rise;
                landing.endY = span.startY;
                z.startZ = landing.endZ;
                z.height = s.rise;
                push(landing);
                push(z);
                break;
            }
            default:
                push(z);
                break;
        }
    }
    return zones;
}

// Estimated seconds for shape s to cross the whole zone, or kNever where it cannot. These are
// planning figures and do not move anything; when a racer's real speed changes, the matching
// number here must follow or the plan gets worse.
float crossingTime(const TrackZone& z, Shapes s) {
    const float len = z.endZ - z.startZ;
    const float v = flatSpeed(s);
    switch (z.kind) {
        case SegmentKind::Ground:
        case SegmentKind::Cash:
        case SegmentKind::Finish:
        case SegmentKind::Drop:
        case SegmentKind::Ramp:
            return s == Shapes::Boat ? kNever : over(len, v);
        case SegmentKind::Ice:
        case SegmentKind::Sand: {
            const bool ice = z.kind == SegmentKind::Ice;
            if (s == Shapes::Human || s == Shapes::Tank || s == Shapes::ZombieTruck ||
                s == Shapes::AirPlane || s == Shapes::Parachute)
                return over(len, s == Shapes::Human ? 6.0f : v);
            // The snow bus on ice and the quad bike on sand run at 8 m/s, faster than their own
            // flat pace of about 5.3.
            if (s == (ice ? Shapes::SnowBus : Shapes::QuadBike)) return over(len, 8.0f);
            // Other wheels run at a third of their speed: 8 m of ice takes a scooter 3 s.
            if (isWheeled(s))
                return over(len, (s == Shapes::Car ? GlobalConstant::speedCarPlayer : 8.0f) / 3.0f);
            return kNever;
        }
        case SegmentKind::Water: {
            if (z.stopper)
                return s == Shapes::Human ? over(len, 4.0f) : s == Shapes::Tank ? over(len, 5.0f) : kNever;
            if (s == Shapes::Boat) {
                // Each physics step a pusher carries the boat 0.17 m further.
                const float pushedSpeed = 7.0f + 0.17f / 0.02f;
                // Pushed and plain water are timed apart, plus a fixed 0.3 s. The pushed speed is
                // 7 + 8.5 = 15.5 m/s, so 22.5 m with 15.5 m pushed takes 1 + 1 + 0.3 = 2.3 s.
                return over(z.pushed, pushedSpeed) + over(len - z.pushed, 7.0f) + 0.3f;
            }
            if (s == Shapes::Human) return over(len, 4.0f);
            if (s == Shapes::Tank) return over(len, 5.0f);
            if (s == Shapes::AirPlane) return over(len, 3.5f);
            if (isWheeled(s)) return over(len, 8.0f / 3.0f);
            if (s == Shapes::ZombieTruck) return over(len, 2.0f);
            return kNever;
        }
        case SegmentKind::Bridge:
            if (s == Shapes::Scooter) return over(len, 8.0f);
            if (s == Shapes::Human || s == Shapes::AirPlane) return over(len, v);
            return kNever;
        case SegmentKind::Stairs:
            // The runner goes up and forward at half its speed on each axis.
            if (s == Shapes::Human) return over(len, 3.0f);
            if (s == Shapes::AirPlane) return over(z.height, 4.0f) + over(len, 2.7f);
            return kNever;
        case SegmentKind::Cliff:
            if (s == Shapes::Human) return z.height / 4.0f + 0.4f + over(len, 6.0f);
            if (s == Shapes::AirPlane) return z.height / 4.0f + over(len, 2.7f);
            return kNever;
        case SegmentKind::Gap:
            if (s == Shapes::Parachute) return over(len, 8.0f);
            if (s == Shapes::AirPlane) return over(len, 3.5f);
            // The crossing itself, fixed delays of 1.0 and 0.4 s, and the remaining height at 4
            // m/s. For 8 m and a height of 6 that is 1.33 + 1.0 + 0.7 + 0.4, about 3.4 s.
            if (s == Shapes::Human) return over(len, 6.0f) + 1.0f + (z.height - 0.4f * len) / 4.0f + 0.4f;
            return kNever;
        case SegmentKind::Obstacle:
        case SegmentKind::Bucket:
            if (s == Shapes::Tank) return over(len, 5.0f);
            if (s == Shapes::AirPlane) return over(len, 3.0f) + 0.5f;
            return kNever;
        case SegmentKind::Balls:
            if (s == Shapes::ZombieTruck) return over(len, v);
            // Each ball costs the runner 2.3 s: 12 m with two balls takes 2 + 4.6 = 6.6 s, against
            // the truck's plain driving time.
            if (s == Shapes::Human) return over(len, 6.0f) + 2.3f * static_cast<float>(z.count);
            if (s == Shapes::AirPlane) return over(len, 3.0f) + 0.5f;
            return kNever;
        case SegmentKind::Wall:
            if (s == Shapes::AirPlane) return z.height / 4.0f + over(len, 3.5f);
            return kNever;
    }
    return kNever;
}

// Finds the shape per zone with the lowest total time by dynamic programming. cost[i][j] is the
// best time to finish zone i in shape j, and from[i][j] is the shape held in the zone before.
// Example with a 0.5 s switch, 12 m of ground, then 8 m of bridge: the runner needs 2 + 1.33 =
// 3.33 s, a scooter taken at once 0.5 + 1.5 + 1 = 3 s, so both zones get the scooter.
std::vector<Shapes> planShapes(const std::vector<TrackZone>& zones, const std::vector<Shapes>& offered,
                               Shapes startShape, float switchSeconds) {
    std::vector<Shapes> states = offered;
    // The start shape takes part even when it is not offered; it can then be kept or left, but not
    // returned to.
    if (std::find(states.begin(), states.end(), startShape) == states.end()) states.push_back(startShape);
    const size_t n = zones.size(), k = states.size();
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<std::vector<float>> cost(n, std::vector<float>(k, inf));
    std::vector<std::vector<int>> from(n, std::vector<int>(k, -1));
    auto offeredShape = [&](size_t j) {
        return std::find(offered.begin(), offered.end(), states[j]) != offered.end();
    };
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < k; ++j) {
            const float cross = crossingTime(zones[i], states[j]);
            for (size_t p = 0; p < k; ++p) {
                float before;
                // Before the first zone just the start shape costs nothing, so any other shape
                // there already pays for one switch.
                if (i == 0)
                    before = states[p] == startShape ? 0.0f : inf;
                else
                    before = cost[i - 1][p];
                if (p != j) {
                    if (!offeredShape(j)) continue;  // only offered shapes can be switched to
                    before += switchSeconds;
                }
                if (before + cross < cost[i][j]) {
                    cost[i][j] = before + cross;
                    from[i][j] = static_cast<int>(p);
                }
            }
        }
    std::vector<Shapes> out(n, startShape);
    if (n == 0) return out;
    // Takes the cheapest shape at the end of the track; on a tie, the one listed first wins.
    int j = static_cast<int>(std::min_element(cost[n - 1].begin(), cost[n - 1].end()) - cost[n - 1].begin());
    // Walks back through from, so the shapes are filled in from the last zone to the first.
    for (size_t i = n; i-- > 0;) {
        out[i] = states[j];
        j = from[i][j] < 0 ? j : from[i][j];
    }
    return out;
}

// Names must match exactly, case included. On failure out keeps its old value.
bool parseAutopilotPolicy(const std::string& name, AutopilotPolicy& out) {
    if (name == "expert")
        out = AutopilotPolicy::Expert;
    else if (name == "never")
        out = AutopilotPolicy::Never;
    else
        return false;
    return true;
}

// Fills zones_, shapes_ and requestZ_, which share one index: requestZ_[i] is the z from which
// zone i's shape is wanted. The values must not fall as i grows, because drive() takes the last
// one already passed.
void Autopilot::prepare(LevelTrack& track) {
    prepared_ = true;
    zones_ = zonesOf(track.level, track.plan);
    shapes_ = planShapes(zones_, track.level.offered(), Shapes::Human);
    // Where to tap for each zone's shape: early enough that the leave animation ends as the zone
    // starts, later where the new shape needs its terrain under it already.
    requestZ_.assign(zones_.size(), -1e9f);
    for (size_t i = 1; i < zones_.size(); ++i) {
        const Shapes a = shapes_[i - 1], b = shapes_[i];
        if (a == b) {
            // With no switch needed, the zone shares the earlier request and drive() sees the same
            // target.
            requestZ_[i] = requestZ_[i - 1];
            continue;
        }
        const TrackZone& prev = zones_[i - 1];
        const TrackZone& z = zones_[i];
        // Average speed through the previous zone, held between 1 and 10 so that a kNever crossing
        // still gives a usable value.
        const float pace =
            std::clamp((prev.endZ - prev.startZ) / std::max(0.05f, crossingTime(prev, a)), 1.0f, 10.0f);
        // For 12 m run in 2 s the pace is 6 m/s, so the tap comes 6 x 0.32 = 1.92 m before the
        // zone. The cases below shift this point by shape and terrain.
        float at = z.startZ - pace * kLeaveSeconds;
        if (b == Shapes::Boat && z.kind == SegmentKind::Water) at = z.startZ + 0.8f - pace * kLeaveSeconds;
        if (b == Shapes::Tank && (z.kind == SegmentKind::Obstacle || z.kind == SegmentKind::Bucket))
            at -= 1.5f;
        if ((b == Shapes::Human || b == Shapes::Scooter) &&
            (z.kind == SegmentKind::Stairs || z.kind == SegmentKind::Cliff || z.kind == SegmentKind::Bridge))
            at -= 1.5f;
        if (b == Shapes::ZombieTruck && z.kind == SegmentKind::Balls) at -= 1.0f;
        if (b == Shapes::AirPlane) at -= 4.0f;
        // Leaving the boat is asked for a little sooner, except when the next zone is the stopper.
        if (a == Shapes::Boat && prev.kind == SegmentKind::Water && !z.stopper) at -= 0.7f;
        // Off a glide or a balloon only once over the ground that follows.
        if (a == Shapes::Parachute || a == Shapes::AirPlane) at = z.startZ + 0.3f;
        // Keeps the order. If two requests end up equal, the later zone's shape wins and the
        // earlier one is passed over.
        requestZ_[i] = std::max(at, requestZ_[i - 1]);
    }
}

// Switches through the same button handlers a player uses, so their checks apply here too. Returns
// true when the player holds shape s afterwards, and false when a needed object is missing or no
// slot has that shape.
bool Autopilot::tap(Shapes s) {
    GameController* gc = GameController::instanceOrNull(engine());
    ShapeShiftButtons* buttons = gc && gc->shapeShiftButtons ? gc->shapeShiftButtons.get() : nullptr;
    PlayerController* pc = buttons ? buttons->_playerController.get() : nullptr;
    if (!buttons || !pc) return false;
    const int slots[] = {buttons->Shape1Index, buttons->Shape2Index, buttons->Shape3Index};
    for (int i = 0; i < 3; ++i) {
        if (slots[i] != shapeIndex(s)) continue;
        if (i == 0) buttons->OnClickShape1();
        if (i == 1) buttons->OnClickShape2();
        if (i == 2) buttons->OnClickShape3();
        // The click may have been ignored, for instance during the opening animation, so the
        // player's own state decides whether it counts as a switch.
        if (pc->currentShape == s) {
            ++switches;
            return true;
        }
        return false;
    }
    return false;
}

void Autopilot::update() {
    GameController* gc = GameController::instanceOrNull(engine());
    if (!gc || gc->IsGameEnd) {
        // A drag begun by steerBoard() is released once when the race ends; otherwise the input
        // would keep a held pointer.
        if (pointerHeld_) {
            engine().input().pointerUp(0, {pointerX_, 1500.0f});
            pointerHeld_ = false;
        }
        return;
    }
    if (!prepared_) {
        // Tried again each frame until the track is built. This comes before the pause check, so
        // the plan can be ready when the race starts.
        if (LevelTrack* track = activeLevelTrack(engine()); track && track->built()) prepare(*track);
        if (!prepared_) return;
    }
    if (gc->isGamePaused || policy == AutopilotPolicy::Never) return;
    if (gc->isBonusLevel())
        steerBoard();
    else
        drive();
}

// Called from update(), which has already checked that the game controller exists. Each frame it
// picks the planned shape for the current z, lets a rescue override it, and taps if the player
// holds something else.
void Autopilot::drive() {
    GameController* gc = GameController::instanceOrNull(engine());
    PlayerController* pc = gc->shapeShiftButtons ? gc->shapeShiftButtons->_playerController.get() : nullptr;
    // While a switch is under way nothing is decided and the stuck timer stands still.
    if (!pc || !pc->newShapeObject || pc->isSwitching || zones_.empty()) return;
    const glm::vec3 p = pc->newShapeObject->transform().position();
    const float dt = engine().time().deltaTime();

    // The last request already passed decides. requestZ_[0] is far behind the start, so zone 0
    // applies until another is reached.
    size_t k = 0;
    for (size_t i = 0; i < zones_.size(); ++i)
        if (requestZ_[i] <= p.z) k = i;
    Shapes target = shapes_[k];

    // Stuck (a wrong guess about the terrain, a knock-back, a stopped vehicle): after a moment try
    // the runner, then the balloon, then the other offered shapes, for a few metres.
    const float speed = pc->rb ? pc->rb->speed() : 0.0f;
    // Any frame at 0.3 m/s or more clears the timer, so just an unbroken standstill counts.
    stuckSeconds_ = speed < 0.3f ? stuckSeconds_ + dt : 0.0f;
    if (stuckSeconds_ > 1.2f) {
        // Restarting the timer gives each rescue shape its own 1.2 s before the next is tried.
        stuckSeconds_ = 0.0f;
        std::vector<Shapes> order{Shapes::Human, Shapes::AirPlane};
        for (int s : pc->indexesToSwitch) order.push_back(static_cast<Shapes>(s));
        // Keeps the order above but leaves out the current shape, shapes that are not available
        // and repeats.
        std::vector<Shapes> usable;
        for (Shapes s : order)
            if (pc->checkIfShapeAvailabe(shapeIndex(s)) && s != pc->currentShape &&
                std::find(usable.begin(), usable.end(), s) == usable.end())
                usable.push_back(s);
        if (!usable.empty()) {
            // The step grows with each attempt and wraps around the list. Stuck at z = 50, the
            // chosen shape stays the target until z = 53.
            rescueShape_ = usable[rescueStep_++ % usable.size()];
            rescueUntilZ_ = p.z + 3.0f;
        }
    }
    // Past the rescue stretch the plan takes over again, and the next standstill starts from the
    // first choice.
    if (p.z < rescueUntilZ_ && rescueShape_ != Shapes::None)
        target = rescueShape_;
    else
        rescueStep_ = 0;
    if (target != pc->currentShape && pc->checkIfShapeAvailabe(shapeIndex(target))) tap(target);
}

// Steers by dragging pointer 0 sideways. The pointer goes down on the first call and moves on
// later ones; its y stays fixed, so the drag has no vertical part.
void Autopilot::steerBoard() {
    GameController* gc = GameController::instanceOrNull(engine());
    PlayerController* pc = gc->shapeShiftButtons ? gc->shapeShiftButtons->_playerController.get() : nullptr;
    if (!pc || !pc->hoverBoard || !pc->hoverBoard->activeInHierarchy()) return;
    LevelTrack* track = activeLevelTrack(engine());
    if (!track) return;
    const glm::vec3 p = pc->hoverBoard->transform().position();
    // The next cash row ahead (or the middle when none is left).
    float targetX = 0.0f;
    for (const SegmentSpan& span : track->plan.spans) {
        const LevelSegment& s = track->level.track[span.index];
        // A row stays the target until the board is within 0.5 m of its end, then the next one
        // takes over.
        if (s.kind == SegmentKind::Cash && span.endZ > p.z + 0.5f) {
            targetX = s.offset;
            break;
        }
    }
    Input& in = engine().input();
    if (!pointerHeld_) {
        in.pointerDown(0, {pointerX_, 1500.0f});
        pointerHeld_ = true;
        // The press gets a frame of its own before the first move.
        return;
    }
    // Steers in proportion to the sideways distance, up to a limit. A row 1 m to the side gives
    // 1.2, or 24 pixels this frame; from 1.25 m on it stays at 1.5, or 30 pixels.
    const float a = std::clamp((targetX - p.x) * 1.2f, -1.5f, 1.5f);
    const float perPixel = 0.05f;  // the board's steering per pixel of drag
    pointerX_ += a / perPixel;
    in.pointerMove(0, {pointerX_, 1500.0f});
}

}  // namespace mr
