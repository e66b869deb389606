#pragma once
// The race scene with its HUD dressed, loaded on a fresh engine for a stored level index.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "race/GameController.h"
#include "race/RaceScene.h"
#include "tests/support/StarterLevels.h"

namespace mr::test {

class HudRace : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds and loads the dressed race with levels for a level index (first frame run).
    GameController& load(int level, LevelSet levels = starterLevels());
    GameObject& find(const std::string& name);
    // Presses the control the way a finger does (through the toolkit button).
    void tap(const std::string& name);
    void run(float seconds) { engine->advance(seconds); }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    GameController* gc = nullptr;
};

}  // namespace mr::test
