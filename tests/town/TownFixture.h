#pragma once
// A fresh engine with a profile on a fresh data folder, scripted rewarded ads and the town scene.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ads/AdRouter.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/ProfileSetup.h"
#include "town/TownScene.h"

namespace mr::towntest {

class TownTest : public ::testing::Test {
protected:
    TownTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-town-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        dir = pattern;
        GlobalConstant::reset();
        std::ofstream(dir / "settings.json")
            << R"({"remoteServices": {"dependencyStatus": "UnavailableOther"}})";
        engine = std::make_unique<Engine>();
        profile = &setupProfile(*engine, dir.string());
        auto scripted = std::make_unique<ScriptedRewardedAds>();
        ads = scripted.get();
        engine->system<Services>()->setRewardedAds(std::move(scripted));
        AdRouter::install(*engine, std::make_unique<AdRouterStandIn>());
        registerTownScenes(*engine);
    }
    ~TownTest() override {
        engine.reset();
        GlobalConstant::reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    PrefsStore& prefs() { return *engine->system<PrefsStore>(); }
    // The town as a returning player finds it (no welcome dialogue) unless firstVisit.
    void loadTown(bool firstVisit = false) {
        if (!firstVisit) prefs().setInt("IsGameOpenFirstTime", 1);
        engine->scenes().loadScene(kTownScene);
        engine->tick(1.0f / 60.0f);
    }
    void run(float seconds) { engine->advance(seconds); }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    Controller* profile = nullptr;
    ScriptedRewardedAds* ads = nullptr;
};

}  // namespace mr::towntest
