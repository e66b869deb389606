#pragma once
// An engine with a real preference store in a fresh data folder, the platform services (rewarded
// ads scripted) and the profile, plus the log lines and event-log lines the run produced.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/ProfileSetup.h"
#include "tests/support/DataFolder.h"

namespace mr::testing_profile {

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.emplace("mr-profile");
        dir = folder->path();
        GlobalConstant::reset();
        setLogSink([this](LogLevel, const std::string& line) {
            std::lock_guard lock(logMutex_);
            logLines_.push_back(line);
        });
    }
    void TearDown() override {
        engine.reset();
        setLogSink({});
        GlobalConstant::reset();
        folder.reset();
    }

    // Settings whose remote source is dir/remote.json (absent until writeRemote).
    ServiceSettings settings() const {
        ServiceSettings s;
        s.remoteConfigSource = (dir / "remote.json").string();
        return s;
    }
    void writeRemote(const std::string& text) const { std::ofstream(dir / "remote.json") << text; }

    // A new run on the same data folder: engine, store, services, profile.
    Controller& launch(const ServiceSettings& s) {
        engine.reset();
        engine = std::make_unique<Engine>();
        prefs = &engine->addSystem<PrefsStore>();
        prefs->open(dir.string());
        services = &engine->addSystem<Services>(*engine, s, dir);
        auto scripted = std::make_unique<ScriptedRewardedAds>();
        ads = scripted.get();
        services->setRewardedAds(std::move(scripted));
        return setupProfile(*engine, dir.string());
    }
    Controller& launch() { return launch(settings()); }

    // Frames until a log line contains text (the fetch runs on a worker thread), then a few more
    // so the continuations posted after it run too.
    bool runUntilLogged(const std::string& text) {
        for (int i = 0; i < 3000; ++i) {
            engine->tick(1.0f / 60.0f);
            if (logged(text)) {
                for (int k = 0; k < 5; ++k) engine->tick(1.0f / 60.0f);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool logged(const std::string& text) const {
        std::lock_guard lock(logMutex_);
        for (const std::string& l : logLines_)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
    void clearLog() {
        std::lock_guard lock(logMutex_);
        logLines_.clear();
    }

    // The event log as "service kind name[ status]" strings, from index since.
    std::vector<std::string> events(size_t since = 0) const {
        std::vector<std::string> out;
        for (const auto& e : services->eventLog().read(since)) {
            std::string line = e["service"].get<std::string>() + " " + e["kind"].get<std::string>() + " " +
                               e["name"].get<std::string>();
            if (e.contains("status")) line += " " + e["status"].get<std::string>();
            out.push_back(line);
        }
        return out;
    }
    size_t eventCount() const {
        size_t total = 0;
        services->eventLog().read(SIZE_MAX, &total);
        return total;
    }

    std::optional<test::DataFolder> folder;
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    PrefsStore* prefs = nullptr;
    Services* services = nullptr;
    ScriptedRewardedAds* ads = nullptr;

private:
    mutable std::mutex logMutex_;
    std::vector<std::string> logLines_;
};

}  // namespace mr::testing_profile
