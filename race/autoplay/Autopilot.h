#pragma once
// A player that reads the terrain ahead of its racer from the level's track and taps the best
// offered shape the way a skilled person would: it plans which shape to use on each stretch (the
// quickest total, switches included), taps that shape's button a moment before the stretch so the
// leave animation ends in time, and recovers when it finds itself stuck. On bonus levels it drags
// the board towards the next cash. Taps go through the shape buttons, drags through the pointer.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "race/Shapes.h"
#include "race/track/LevelFile.h"
#include "race/track/TrackBuilder.h"

namespace mr {

class LevelTrack;

enum class AutopilotPolicy {
    Expert,  // plans and switches
    Never,   // keeps the starting shape (only the buttons' own switch on one-shape levels happens)
};

// A stretch of the lane that one shape crosses at one pace (a water segment with a stopper is
// three stretches: water, the stopper, water).
struct TrackZone {
    SegmentKind kind = SegmentKind::Ground;
    bool stopper = false;  // the few metres around a boat stopper
    float startZ = 0.0f, endZ = 0.0f;
    float startY = 0.0f, endY = 0.0f;
    float pushed = 0.0f;  // metres of pusher current inside the zone
    float height = 0.0f;  // cliff, wall or gap height
    int count = 0;        // balls
};

std::vector<TrackZone> zonesOf(const LevelFile& level, const LanePlan& plan);

// Seconds for shape s to cross zone z; a large number where it cannot.
float crossingTime(const TrackZone& z, Shapes s);

// The shape for each zone that makes the quickest run among the offered shapes, counting
// switchSeconds for every change; starts as startShape.
std::vector<Shapes> planShapes(const std::vector<TrackZone>& zones, const std::vector<Shapes>& offered,
                               Shapes startShape, float switchSeconds = 0.5f);

class Autopilot : public Component {
public:
    AutopilotPolicy policy = AutopilotPolicy::Expert;
    int switches = 0;  // taps that the player accepted

    void update() override;

private:
    void prepare(LevelTrack& track);
    void drive();
    void steerBoard();
    bool tap(Shapes s);
    bool prepared_ = false;
    std::vector<TrackZone> zones_;
    std::vector<Shapes> shapes_;
    std::vector<float> requestZ_;
    float stuckSeconds_ = 0.0f;
    float rescueUntilZ_ = -1e9f;
    Shapes rescueShape_ = Shapes::None;
    int rescueStep_ = 0;
    bool pointerHeld_ = false;
    float pointerX_ = 540.0f;
};

// The names of the policies on the command line ("expert", "never"); false for another name.
bool parseAutopilotPolicy(const std::string& name, AutopilotPolicy& out);

}  // namespace mr
