/*
 * Gives race tests an unpaused engine with a strip of track, and places single shapes on it
 * without loading a race scene.
 */
#include "RaceTestKit.h"

#include "platform/core/Log.h"
#include "profile/GlobalConstant.h"

namespace mr::test {

void RaceStrip::SetUp() {
    GlobalConstant::reset();
    setLogLevel(LogLevel::Warning);
    engine = std::make_unique<Engine>();
    gc = &GameController::Instance(*engine);
    gc->isGamePaused = false;
    world = &engine->createObject("World");
    track = std::make_unique<TrackPieces>(*engine, *world, glm::vec3(0.0f, 0.0f, -2.0f));
    engine->time().setFixedDeltaTime(0.02f);
}

void RaceStrip::TearDown() {
    // The track was built on the engine's objects, so it goes first.
    track.reset();
    engine.reset();
    GlobalConstant::reset();
}

GameObject& RaceStrip::placeShape(Shapes shape, glm::vec3 pos, bool ai) {
    GameObject& root = engine->createObject(ai ? "AIRacer" : "Racer");
    if (ai) root.setTag(tags::AI);
    // Works on a copy, so one placement does not alter the next.
    RacerDef d = def;
    d.start = pos;
    d.ai = ai;
    return buildShape(*engine, root, shape, d);
}

}  // namespace mr::test
