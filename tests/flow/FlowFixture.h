#pragma once
// A fresh engine with a profile on a fresh data folder, scripted rewarded ads and the flow's scenes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ads/AdRouter.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/ProfileSetup.h"

namespace mr::flowtest {

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-flow-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        dir = pattern;
        GlobalConstant::reset();
        // No remote services: the remote values would land at a moment set by a worker thread.
        std::ofstream(dir / "settings.json")
            << R"({"remoteServices": {"dependencyStatus": "UnavailableOther"}})";
        engine = std::make_unique<Engine>();
        profile = &setupProfile(*engine, dir.string());
        auto scripted = std::make_unique<ScriptedRewardedAds>();
        ads = scripted.get();
        engine->system<Services>()->setRewardedAds(std::move(scripted));
        auto router = std::make_unique<AdRouterStandIn>();
        adRouter = router.get();
        AdRouter::install(*engine, std::move(router));
    }
    ~FlowTest() override {
        engine.reset();
        GlobalConstant::reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    PrefsStore& prefs() { return *engine->system<PrefsStore>(); }
    void run(float seconds, float frame = 1.0f / 60.0f) { engine->advance(seconds, frame); }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    Controller* profile = nullptr;
    ScriptedRewardedAds* ads = nullptr;
    AdRouterStandIn* adRouter = nullptr;
};

}  // namespace mr::flowtest
