#pragma once
// Test strips: one racer shape in front of a short run of track pieces, with a race controller
// that is already racing.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "profile/GlobalConstant.h"
#include "race/GameController.h"
#include "race/RaceServices.h"
#include "race/RacerBuilder.h"
#include "race/Shapes.h"
#include "race/track/TrackPieces.h"

namespace mr::test {

class RaceStrip : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A lone shape on a racer root at pos (the root of a player racer unless ai).
    GameObject& placeShape(Shapes shape, glm::vec3 pos, bool ai = false);
    template <class T>
    T& mover(GameObject& shape) {
        return *shape.getComponent<T>();
    }
    Rigidbody& body(GameObject& shape) { return *shape.getComponent<Rigidbody>(); }
    // Runs frames of 1/60 s.
    void run(float seconds) { engine->advance(seconds); }
    // Runs until pred holds or seconds pass; true when it held.
    template <class Pred>
    bool runUntil(Pred pred, float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            if (pred()) return true;
            engine->tick(1.0f / 60.0f);
        }
        return pred();
    }

    std::unique_ptr<Engine> engine;
    GameObject* world = nullptr;
    GameController* gc = nullptr;
    std::unique_ptr<TrackPieces> track;
    RacerDef def;
};

}  // namespace mr::test
