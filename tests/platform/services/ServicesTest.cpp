/*
 * Checks service settings, the event log, remote config and the ad screen through their public
 * calls, mostly on small JSON inputs. Tests that need files write them into a TempDir, which
 * removes its folder when the test ends. Remote config answers come back through a Dispatcher, so
 * no callback runs until the test drains it; fetch() wraps that wait for a single request. The ad
 * test moves time by hand, ticking the engine and then updating the screen. Log output is counted
 * by swapping the log sink, which has to be put back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/schedule/Dispatcher.h"
#include "platform/services/AdScreen.h"
#include "platform/services/AdSettings.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/Dependencies.h"
#include "platform/services/EventLog.h"
#include "platform/services/LocalRemoteConfig.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/ServiceSettings.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace mr;

namespace {
// A folder of its own for each instance. The process id keeps test programs running side by side
// apart, and the counter keeps apart several folders in one process, such as the assets and data
// pair.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("mr-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Declare the folder before the objects that use it: locals are destroyed in reverse order, so
    // those objects are gone before their files are.
    ~TempDir() { fs::remove_all(path); }
    static int& counter() {
        static int n = 0;
        return n;
    }
    // The temporary stream closes at the end of the statement, so the text can be read back on the
    // next line. An existing file is replaced, not appended to.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
};
}  // namespace

TEST(ServiceSettings, DataFolderPatchesAssetsAndWrongTypesKeepDefaults) {
    TempDir assets, data;
    assets.write("settings.json", R"({"remoteConfigSource":"a.json","network":{"reachable":false},
        "notifications":{"permission":false}})");
    data.write("settings.json", R"({"remoteConfigSource":"b.json","remoteServices":{"dependencyStatus":7}})");
    // The merge goes key by key: the source comes from the data folder, while the network and
    // notification values, which only the assets file names, survive.
    const ServiceSettings s = ServiceSettings::load(assets.path, data.path);
    EXPECT_EQ(s.remoteConfigSource, "b.json");
    EXPECT_FALSE(s.networkReachable);
    EXPECT_FALSE(s.notificationPermission);
    EXPECT_EQ(s.dependencyStatus, "Available");  // 7 is not a status name

    // A data file that doesn't parse counts as no patch at all, so the assets value shows through
    // again.
    data.write("settings.json", "not json");
    EXPECT_EQ(ServiceSettings::load(assets.path, data.path).remoteConfigSource, "a.json");
}

TEST(ServiceSettings, RemoteSourceResolvesAgainstAssetsAndRefusesNetworkSchemes) {
    // Nothing has to exist here: only the resulting path is compared, and an empty path means
    // there is no file to read.
    const fs::path assets = "/game/assets";
    struct Case {
        const char* source;
        fs::path expected;
    } cases[] = {
        {"remote_config.json", "/game/assets/remote_config.json"},
        {"/tmp/r.json", "/tmp/r.json"},
        {"file:///tmp/r.json", "/tmp/r.json"},
        {"file:r.json", "/game/assets/r.json"},
        {"https://example.com/r.json", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        ServiceSettings s;
        s.remoteConfigSource = c.source;
        EXPECT_EQ(s.remoteConfigFile(assets), c.expected) << c.source;
    }
}

TEST(EventLog, AppendsOneJsonLinePerEventAcrossRuns) {
    TempDir data;
    {
        // The inner scope destroys the first log, so the one opened below finds an existing file,
        // as a second run would.
        EventLog log(data.path);
        log.append("analytics", "event", "Internet_Available");
        log.append("gameanalytics", "progression", "Mode_0_Level_1", json::object(), "Start");
    }
    EventLog log(data.path);
    log.append("attribution", "event", "x", json{{"k", 1}});
    size_t total = 0;
    // The first argument is how many events to skip, while total still counts them all: 3 stored,
    // 1 skipped, 2 returned.
    const auto lines = log.read(1, &total);
    EXPECT_EQ(total, 3u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "Mode_0_Level_1");
    EXPECT_EQ(lines[0]["status"], "Start");
    EXPECT_EQ(lines[1]["params"]["k"], 1);
    EXPECT_FALSE(lines[1].contains("status"));
    EXPECT_TRUE(lines[1]["t"].is_number());
    // Starting past the end gives an empty list, not an error.
    EXPECT_TRUE(log.read(5, &total).empty());
}

namespace {
// Runs the dispatcher until the fetch's answer has come back from the worker.
void drainUntil(Dispatcher& d, const bool& flag) {
    // Gives up after 2000 rounds of at least 1 ms, so a lost answer can't hang the run. It reports
    // nothing itself; the caller tells a timeout by the flag still being false.
    for (int i = 0; i < 2000 && !flag; ++i) {
        d.drain();
        if (!flag) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Without done, a fetch that never answered would look the same as one that returned a default
// task.
struct FetchResult {
    bool done = false;
    FetchTask task;
};

FetchResult fetch(Dispatcher& d, LocalRemoteConfig& rc) {
    FetchResult r;
    rc.fetchAsync(0.0, [&](const FetchTask& t) {
        r.task = t;
        r.done = true;
    });
    drainUntil(d, r.done);
    return r;
}
}  // namespace

TEST(LocalRemoteConfig, FetchedValuesWinOverDefaultsOnceActivated) {
    TempDir dir;
    dir.write("r.json", R"({"a": 5})");
    Dispatcher d;
    LocalRemoteConfig rc(d, dir.path / "r.json");
    bool defaultsSet = false;
    rc.setDefaultsAsync(json{{"a", 1}, {"b", 2}}, [&] { defaultsSet = true; });
    EXPECT_FALSE(defaultsSet);  // answers arrive through the main thread
    d.drain();
    EXPECT_TRUE(defaultsSet);

    const FetchResult r = fetch(d, rc);
    ASSERT_TRUE(r.done);
    EXPECT_TRUE(r.task.isCompleted);
    EXPECT_FALSE(r.task.isFaulted);
    EXPECT_EQ(rc.info().lastFetchStatus, LastFetchStatus::Success);
    // Fetching only stores the new values. Until activation the default 1 is served, though the
    // file already says 5.
    EXPECT_EQ(rc.getValue("a"), json(1));  // not active yet

    bool activated = false;
    rc.activateAsync([&](bool) { activated = true; });
    d.drain();
    EXPECT_TRUE(activated);
    EXPECT_EQ(rc.getValue("a"), json(5));
    EXPECT_EQ(rc.getValue("b"), json(2));
    // A key in neither the file nor the defaults gives no value, which callers can tell from a
    // stored one.
    EXPECT_FALSE(rc.getValue("c").has_value());
}

TEST(LocalRemoteConfig, UnreadableOrNonObjectSourcesFailTheFetch) {
    TempDir dir;
    dir.write("list.json", "[1, 2]");
    dir.write("broken.json", "{\"a\":");
    fs::create_directories(dir.path / "folder.json");
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is a plain bracket and can't continue it, so
    // the string is invalid although the JSON around it is well formed.
    dir.write("bad-utf8.json", "{\"a\": \"\xC3\x28\"}");
    for (const fs::path& source :
         {dir.path / "missing.json", dir.path / "list.json", dir.path / "broken.json",
          dir.path / "folder.json", dir.path / "bad-utf8.json", fs::path()}) {
        Dispatcher d;
        LocalRemoteConfig rc(d, source);
        const FetchResult r = fetch(d, rc);
        // A failed fetch must still answer; otherwise a caller waiting on the callback would be
        // stuck.
        ASSERT_TRUE(r.done) << source;
        EXPECT_TRUE(r.task.isFaulted) << source;
        EXPECT_EQ(rc.info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(rc.info().lastFetchFailureReason, FetchFailureReason::Error);
    }
}

TEST(LocalRemoteConfig, NoNetworkFailsTheFetch) {
    TempDir dir;
    dir.write("r.json", R"({"a": 5})");
    Dispatcher d;
    Reachability reach(false);
    LocalRemoteConfig rc(d, dir.path / "r.json", &reach);
    EXPECT_TRUE(fetch(d, rc).task.isFaulted);
    // The same config object must recover once the network is back, so reachability can't be fixed
    // at construction.
    reach.setReachable(true);
    EXPECT_FALSE(fetch(d, rc).task.isFaulted);
}

TEST(AdScreen, RewardAfterTheCountDownEvenPausedOneAdAtATime) {
    Engine engine;
    AdSettings settings;
    AppLifecycle lifecycle;
    AdScreen screen(engine, settings, lifecycle);
    int grants = 0;
    bool closedEarned = false;
    ASSERT_TRUE(screen.show({.sdk = "test",
                             .format = AdFormat::Rewarded,
                             .seconds = 1.0f,
                             .onReward = [&] { ++grants; },
                             .onClosed = [&](bool e) { closedEarned = e; }}));
    EXPECT_TRUE(lifecycle.paused());
    EXPECT_FALSE(screen.show({.format = AdFormat::Interstitial}));  // one ad at a time
    engine.time().setTimeScale(0.0f);                               // paused games still finish their ad
    // 54 ticks make 0.9 s, just short of the 1 s ad; the 12 below bring it to 1.1 s. The 0.1 s
    // margin on both sides keeps float rounding out of the result.
    for (int i = 0; i < 54; ++i) {
        engine.tick(1.0f / 60.0f);
        screen.update();
    }
    EXPECT_EQ(grants, 0);
    EXPECT_FALSE(screen.closeable());
    for (int i = 0; i < 12; ++i) {
        engine.tick(1.0f / 60.0f);
        screen.update();
    }
    // Exactly one grant, although updates go on after the count down has ended.
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(screen.closeable());
    screen.close();
    EXPECT_TRUE(closedEarned);
    EXPECT_FALSE(lifecycle.paused());

    // Closed early: no reward.
    ASSERT_TRUE(screen.show({.format = AdFormat::Rewarded,
                             .seconds = 5.0f,
                             .onReward = [&] { ++grants; },
                             .onClosed = [&](bool e) { closedEarned = e; }}));
    // No tick has passed since show(). closedEarned was left true by the first ad, so finding it
    // false proves that this close reported too.
    screen.close();
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(closedEarned);
}

TEST(AdSettings, MalformedFieldsFallBackToTheirDefaultsWithOneWarning) {
    const AdSettings defaults;
    struct Case {
        const char* ads;
        int warnings;
        // A std::function, since some of the checks capture the defaults to compare against and
        // others capture nothing.
        std::function<void(const AdSettings&)> check;
    };
    const Case cases[] = {
        {R"({"loadSeconds": 0.1, "adNetwork": {"fill": {"rewarded": 0.5}}})", 0,
         [](const AdSettings& s) {
             EXPECT_FLOAT_EQ(s.loadSeconds, 0.1f);
             EXPECT_DOUBLE_EQ(s.adNetwork.fill[static_cast<int>(AdFormat::Rewarded)], 0.5);
         }},
        // Two bad fields, one good one: one warning, the good one kept.
        {R"({"loadSeconds": "fast", "mediation": {"fill": {"rewarded": 2}}, "adNetwork": {"fill": {"interstitial": 0.25}}})",
         1,
         [&](const AdSettings& s) {
             EXPECT_FLOAT_EQ(s.loadSeconds, defaults.loadSeconds);
             // A fill of 2 is refused and becomes 1.0; it isn't carried over from the valid entry
             // beside it.
             EXPECT_DOUBLE_EQ(s.mediation.fill[static_cast<int>(AdFormat::Rewarded)], 1.0);
             EXPECT_DOUBLE_EQ(s.adNetwork.fill[static_cast<int>(AdFormat::Interstitial)], 0.25);
         }},
        {R"(5)", 1, [&](const AdSettings& s) { EXPECT_FLOAT_EQ(s.bannerHeight, defaults.bannerHeight); }},
        {R"({"showSeconds": {"rewarded": -3}, "bannerHeight": 9000})", 1,
         [&](const AdSettings& s) {
             EXPECT_FLOAT_EQ(s.showSeconds[static_cast<int>(AdFormat::Rewarded)], 8.0f);
             EXPECT_FLOAT_EQ(s.bannerHeight, defaults.bannerHeight);
         }},
        {R"({"houseAds": [], "mediation": {"networks": ["AppLovin", 3]}})", 1,
         [&](const AdSettings& s) {
             EXPECT_EQ(s.houseAds.size(), defaults.houseAds.size());
             EXPECT_EQ(s.mediationNetworks, defaults.mediationNetworks);
         }},
    };
    for (const Case& c : cases) {
        int warnings = 0;
        // Adds 1 for a warning and 0 for other levels. The sink holds a reference to this loop's
        // counter, so it is reset before the counter goes out of scope.
        setLogSink([&](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
        const AdSettings s = AdSettings::fromJson(json::parse(c.ads));
        setLogSink({});
        EXPECT_EQ(warnings, c.warnings) << c.ads;
        c.check(s);
    }
}
