#pragma once
// A fresh engine with the profile on a fresh data folder and scripted rewarded ads: the world a
// room's tests build their scenes in.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ads/AdRouter.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/ProfileSetup.h"
#include "tests/support/DataFolder.h"

namespace mr::test {

struct ProfileWorldDef {
    std::string prefix = "mr-test";  // the data folder's name starts with it
    // No remote services: the remote values would land at a moment set by a worker thread.
    bool offline = true;
    bool adRouter = false;  // installs the ad router's stand-in (logs instead of showing ads)
};

class ProfileWorld {
public:
    explicit ProfileWorld(const ProfileWorldDef& def = {}) : data(def.prefix), dir(data.path()) {
        GlobalConstant::reset();
        if (def.offline)
            std::ofstream(dir / "settings.json")
                << R"({"remoteServices": {"dependencyStatus": "UnavailableOther"}})";
        engine = std::make_unique<Engine>();
        profile = &setupProfile(*engine, dir.string());
        auto scripted = std::make_unique<ScriptedRewardedAds>();
        ads = scripted.get();
        engine->system<Services>()->setRewardedAds(std::move(scripted));
        if (def.adRouter) {
            auto router = std::make_unique<AdRouterStandIn>();
            adRouter = router.get();
            AdRouter::install(*engine, std::move(router));
        }
    }
    // The engine goes before the folder it writes into, and takes the constants' state with it.
    ~ProfileWorld() {
        engine.reset();
        GlobalConstant::reset();
    }
    ProfileWorld(const ProfileWorld&) = delete;
    ProfileWorld& operator=(const ProfileWorld&) = delete;

    PrefsStore& prefs() { return *engine->system<PrefsStore>(); }
    void run(float seconds, float frame = 1.0f / 60.0f) { engine->advance(seconds, frame); }

    DataFolder data;
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    Controller* profile = nullptr;
    ScriptedRewardedAds* ads = nullptr;
    AdRouterStandIn* adRouter = nullptr;
};

}  // namespace mr::test
