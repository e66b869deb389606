#pragma once
// A fresh engine with a profile on a fresh data folder, scripted rewarded ads and the town scene.

#include <gtest/gtest.h>

#include "platform/scene/SceneManager.h"
#include "tests/support/ProfileWorld.h"
#include "town/TownScene.h"

namespace mr::towntest {

class TownTest : public ::testing::Test, public test::ProfileWorld {
protected:
    TownTest() : ProfileWorld({.prefix = "mr-town", .adRouter = true}) { registerTownScenes(*engine); }
    // The town as a returning player finds it (no welcome dialogue) unless firstVisit.
    void loadTown(bool firstVisit = false) {
        if (!firstVisit) prefs().setInt("IsGameOpenFirstTime", 1);
        engine->scenes().loadScene(kTownScene);
        engine->tick(1.0f / 60.0f);
    }
};

}  // namespace mr::towntest
