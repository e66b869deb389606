#pragma once
// A fresh engine with a profile, the real ad layer (router, fallback, both simulated SDKs) built by
// its start-up builder, and quick ad loads. Each case of a table makes its own world.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdMediation.h"
#include "ads/AdServices.h"
#include "ads/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/ProfileSetup.h"
#include "tests/support/DataFolder.h"

namespace mr::adstest {

struct AdsWorld {
    // prepare(dir): runs on the data folder before the game starts (settings, damaged files);
    // before(): after the profile exists and before the ad layer is built (prefs, flags, fill).
    explicit AdsWorld(const std::function<void(AdsWorld&)>& before = {}, const std::string& dirIn = {},
                      const std::function<void(const std::filesystem::path&)>& prepare = {}) {
        if (dirIn.empty()) {
            own.emplace("mr-ads");
            dir = own->path();
        } else {
            dir = dirIn;
        }
        GlobalConstant::reset();
        std::ofstream(dir / "settings.json")
            << R"({"remoteServices": {"dependencyStatus": "UnavailableOther"}, "ads": {"loadSeconds": 0.1}})";
        if (prepare) prepare(dir);
        setLogSink([this](LogLevel, const std::string& line) { log.push_back(line); });
        engine = std::make_unique<Engine>();
        profile = &setupProfile(*engine, dir.string());
        if (before) before(*this);
        engine->scenes().registerScene("AdsTest", [](Scene& scene) { buildAdServices(scene); });
        engine->scenes().loadScene("AdsTest");
        run(0.5f);  // both SDKs initialised, the first ads loaded
    }
    ~AdsWorld() {
        engine.reset();
        setLogSink({});
        GlobalConstant::reset();
    }

    void run(float seconds) { engine->advance(seconds); }
    Services& services() { return *engine->system<Services>(); }
    AdScreen& screen() { return services().adScreen(); }
    MediationSdk& mediation() { return services().mediationSdk(); }
    AdNetworkSdk& network() { return services().adNetworkSdk(); }
    PrefsStore& prefs() { return *engine->system<PrefsStore>(); }
    int pref(const char* key) { return prefs().getInt(key, 0); }
    // Mediation and ad network fill for a format.
    void fill(AdFormat f, double mediationFill, double networkFill) {
        services().adSettings().mediation.fill[static_cast<int>(f)] = mediationFill;
        services().adSettings().adNetwork.fill[static_cast<int>(f)] = networkFill;
    }
    // Analytics and attribution event names in order, from the log.
    std::vector<std::string> events(const std::string& service = "") {
        std::vector<std::string> out;
        for (const auto& line : services().eventLog().read(0))
            if (service.empty() || line["service"] == service) out.push_back(line["name"].get<std::string>());
        return out;
    }
    int count(const std::string& name, const std::string& service = "gameanalytics") {
        int n = 0;
        for (const std::string& e : events(service)) n += e == name;
        return n;
    }
    bool logged(const std::string& line) const {
        for (const std::string& l : log)
            if (l == line) return true;
        return false;
    }
    // A rewarded request whose callback counts its calls with true.
    void ask(const std::string& placement) {
        profile->RewardedVideo([this](bool ok) { grants += ok ? 1 : 0; }, placement);
    }

    std::optional<test::DataFolder> own;  // the world's own data folder, unless it was given one
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    Controller* profile = nullptr;
    std::vector<std::string> log;
    int grants = 0;
};

// One row of a table: a name and what it does with its own world.
struct Case {
    const char* name;
    std::function<void()> run;
};

inline void runTable(const std::vector<Case>& table) {
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        c.run();
    }
}

}  // namespace mr::adstest
