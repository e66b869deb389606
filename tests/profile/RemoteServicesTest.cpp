/*
 * Follows the path from start-up through dependency check, analytics and remote fetch to the
 * static flags in GlobalConstant, and checks the names of the events sent on the way. A test
 * writes remote.json or alters the settings first, then launches and ticks until a log line shows
 * that the fetch has ended. Flags have two sets of fallback values: the initial ones, which hold
 * until a fetch succeeds, and the remote defaults, which apply to keys that a successful answer
 * leaves out. For outcomes that a local file cannot produce, a fake service takes the place of the
 * real one.
 */
#include "tests/profile/ProfileFixture.h"

using namespace mr;
using mr::testing_profile::ProfileFixture;

namespace {
using RemoteServicesTest = ProfileFixture;

// A remote service whose fetch ends the way the test says, for the outcomes a local file cannot give.
class FakeRemoteConfig : public RemoteConfigService {
public:
    // What info() reports after the fetch. Both this and task must be set before FetchDataAsync is
    // called.
    ConfigInfo next;
    FetchTask task;
    void setDefaultsAsync(const nlohmann::json&, std::function<void()> done) override { done(); }
    std::shared_ptr<const FetchTask> fetchAsync(double, std::function<void(const FetchTask&)> done) override {
        // Callbacks run inside the call instead of on a later frame, so the test can read the log
        // as soon as FetchDataAsync returns.
        done(task);
        return std::make_shared<FetchTask>(task);
    }
    void activateAsync(std::function<void(bool)> done) override { done(true); }
    ConfigInfo info() const override { return next; }
    // No key has a remote value, so even a successful fetch has nothing to put into the flags.
    std::optional<nlohmann::json> getValue(const std::string&) const override { return std::nullopt; }
};
}  // namespace

TEST_F(RemoteServicesTest, SuccessfulFetchReplacesTheFlags) {
    writeRemote(R"({"reviewAfterLevel": 12, "AdsON": false, "MetaAdTimeLimit1": 25, "isAppOpen1": true})");
    Controller& c = launch();
    int notificationStarts = 0;
    // Installing the hook after launch() is early enough, because the remaining start-up steps run
    // during the ticks below.
    c.initializeNotifications = [&] { ++notificationStarts; };
    ASSERT_TRUE(runUntilLogged("Current Data:"));
    EXPECT_EQ(c.dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(c.servicesInitialized);
    for (const char* line :
         {"Enabling data collection.", "Set user properties.", "Fetching data...",
          "Fetch completed successfully!", "Remote data loaded and ready (last fetch time ",
          "reviewAfterLevel: 12", "MetaAdTimeLimit1: 25", "isAppOpen1: true"})
        EXPECT_TRUE(logged(line)) << line;
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 12);
    EXPECT_FALSE(GlobalConstant::AdsON);
    // The remote key is MetaAdTimeLimit1 but the field has no 1; isAppOpen1 and isAppOpen differ
    // in the same way.
    EXPECT_FLOAT_EQ(GlobalConstant::MetaAdTimeLimit, 25.0f);
    EXPECT_TRUE(GlobalConstant::isAppOpen);
    // The initial value is true, so false proves that the remote default was applied to a key the
    // answer did not contain.
    EXPECT_FALSE(GlobalConstant::IsNewAI);  // no remote value: the remote default
    EXPECT_EQ(GlobalConstant::bonusAfterLevel, 1000);
    EXPECT_EQ(notificationStarts, 1);
    const auto sent = events();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "analytics event Internet_Available"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "analytics user_property sign_up_method"), sent.end());
}

TEST_F(RemoteServicesTest, EmptyAnswerGivesTheRemoteDefaultsAndNoNetworkKeepsTheInitialValues) {
    writeRemote("{}");
    launch();
    ASSERT_TRUE(runUntilLogged("Current Data:"));
    // reviewAfterLevel shows where a value came from: 4 is the initial value, 9 the remote default
    // and 12 the one in the remote file.
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 9);
    EXPECT_FALSE(GlobalConstant::IsNewAI);

    // The flags are static and outlive the engine, so without this the second run would begin with
    // 9. The log is cleared as well, since the first run's "Current Data:" would break the check
    // that it is absent.
    GlobalConstant::reset();
    clearLog();
    // The file is there and holds 12, so finding 4 afterwards shows that it was not used while
    // offline.
    writeRemote(R"({"reviewAfterLevel": 12})");
    ServiceSettings offline = settings();
    offline.networkReachable = false;
    launch(offline);
    ASSERT_TRUE(runUntilLogged("Fetch failed for unknown reason"));
    EXPECT_TRUE(logged("Fetch encountered an error."));
    EXPECT_FALSE(logged("Current Data:"));
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 4);
    EXPECT_TRUE(GlobalConstant::IsNewAI);
    const auto sent = events();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "analytics event Internet_Notavailable"), sent.end());
}

TEST_F(RemoteServicesTest, MissingSourceFailsTheFetch) {
    ServiceSettings s = settings();
    s.remoteConfigSource = (dir / "missing.json").string();
    launch(s);
    ASSERT_TRUE(runUntilLogged("Fetch failed for unknown reason"));
    EXPECT_TRUE(logged("Fetch encountered an error."));
    // The log has to name the file, so that a wrong path can be recognised.
    EXPECT_TRUE(logged("missing.json"));
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 4);
}

TEST_F(RemoteServicesTest, BadValuesAreIgnoredKeyByKey) {
    // A wrong type is refused even where a conversion looks natural: 9.5 for an int, 1 or "no" for
    // a bool. 4.0 is accepted as 4 because it is a whole number, and 99999999999 does not fit an
    // int. One bad key does not stop the others from being applied.
    writeRemote(R"({"AdsON": "no", "speedCarPlayer": 9.5, "adAfterLevel": 3, "IsNewAI": 1,
                   "envChangeAfterLevel": 4.0, "reviewAfterLevel": 99999999999, "isMetaOn": false})");
    launch();
    ASSERT_TRUE(runUntilLogged("Current Data:"));
    EXPECT_TRUE(GlobalConstant::AdsON);
    EXPECT_EQ(GlobalConstant::speedCarPlayer, 9);
    EXPECT_TRUE(GlobalConstant::IsNewAI);
    // A refused value leaves the initial 4 in place, not the remote default of 9, which is only
    // for keys that are absent.
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 4);
    EXPECT_EQ(GlobalConstant::adAfterLevel, 3);
    EXPECT_EQ(GlobalConstant::envChangeAfterLevel, 4);
    EXPECT_FALSE(GlobalConstant::isMetaOn);
    // The values alone would not prove the refusal: 9.5 cut down to an int is also 9. The log line
    // for each key does.
    for (const char* key : {"\"AdsON\"", "\"speedCarPlayer\"", "\"IsNewAI\"", "\"reviewAfterLevel\""})
        EXPECT_TRUE(logged(std::string("REMOTE: ") + key)) << key;
}

TEST_F(RemoteServicesTest, NumbersOutsideTheirSaneRangeAreRefused) {
    writeRemote(R"({"speedCarPlayer": -50, "speedZombieTruckPlayer": 5000, "adAfterLevel": -1,
                   "reviewAfterLevel": -3, "MetaAdTimeLimit1": -40, "envChangeAfterLevel": 2})");
    launch();
    ASSERT_TRUE(runUntilLogged("Current Data:"));
    // The refused numbers are of the right type but outside the permitted range, so the fields
    // keep their initial values. envChangeAfterLevel = 2 lies within its range and is applied in
    // the same pass.
    EXPECT_EQ(GlobalConstant::speedCarPlayer, 9);
    EXPECT_EQ(GlobalConstant::speedZombieTruckPlayer, 8);
    EXPECT_EQ(GlobalConstant::adAfterLevel, 0);
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 4);
    EXPECT_EQ(GlobalConstant::MetaAdTimeLimit, 40.0f);
    EXPECT_EQ(GlobalConstant::envChangeAfterLevel, 2);
    EXPECT_TRUE(logged("REMOTE: \"speedCarPlayer\" = -50 is ignored (outside 1..30)"));
}

TEST_F(RemoteServicesTest, UnavailableDependenciesStopTheServicesButNotGameAnalytics) {
    writeRemote(R"({"reviewAfterLevel": 12})");
    ServiceSettings s = settings();
    s.dependencyStatus = "UnavailableMissing";
    Controller& c = launch(s);
    // Long enough to pass the two-second delay of the first-open event, which is expected from
    // GameAnalytics even in this state.
    engine->advance(2.5f);
    EXPECT_EQ(c.dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_FALSE(c.servicesInitialized);
    EXPECT_TRUE(logged("UnavailableMissing"));
    EXPECT_FALSE(logged("Fetching data..."));
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 4);
    c.DesignEvent("LevelEnd");
    const auto sent = events();
    // The fixture prints the service name first, so this prefix matches the analytics service but
    // not lines that begin with "gameanalytics".
    for (const std::string& e : sent) EXPECT_FALSE(e.starts_with("analytics ")) << e;
    EXPECT_NE(std::find(sent.begin(), sent.end(), "gameanalytics design Screen_LevelEnd"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), "gameanalytics design GameOpenFirstTime"), sent.end());
}

TEST_F(RemoteServicesTest, FetchOutcomesAndTheirLogLines) {
    Controller& c = launch();
    auto fake = std::make_unique<FakeRemoteConfig>();
    // Taken before the move, because the services own the object from then on. The reference stays
    // usable as long as they keep this fake installed.
    FakeRemoteConfig& remote = *fake;
    services->setRemoteConfig(std::move(fake));
    struct Case {
        FetchTask task;
        LastFetchStatus status;
        FetchFailureReason reason;
        // Lines that must appear for this outcome; others may appear too. A cancelled or faulted
        // task is reported from the task itself, while a completed one is followed by a line
        // chosen by lastFetchStatus.
        std::vector<const char*> lines;
    } cases[] = {
        {{.isCanceled = true}, LastFetchStatus::Failure, FetchFailureReason::Invalid, {"Fetch canceled."}},
        {{.isCompleted = true, .isFaulted = true},
         LastFetchStatus::Failure,
         FetchFailureReason::Throttled,
         {"Fetch encountered an error.", "Fetch throttled until 1970-01-01 00:01:40 UTC"}},
        {{.isCompleted = true},
         LastFetchStatus::Pending,
         FetchFailureReason::Invalid,
         {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        {{.isCompleted = true},
         LastFetchStatus::Success,
         FetchFailureReason::Invalid,
         {"Remote data loaded and ready", "Current Data:"}},
    };
    for (const Case& k : cases) {
        // Several cases expect the same text, so an earlier case's lines must not be able to
        // satisfy a later one.
        clearLog();
        remote.task = k.task;
        // 100000 ms is 100 seconds after the epoch, which the throttled case expects to see
        // printed as 00:01:40 UTC on 1970-01-01.
        remote.next = ConfigInfo{
            .lastFetchStatus = k.status, .lastFetchFailureReason = k.reason, .throttledEndTimeMs = 100000};
        c.FetchDataAsync();
        for (const char* line : k.lines) EXPECT_TRUE(logged(line)) << line;
    }
    // No remote values at all: the fields keep what they had.
    EXPECT_EQ(GlobalConstant::reviewAfterLevel, 4);
}

TEST_F(RemoteServicesTest, EventNames) {
    Controller& c = launch();
    ASSERT_TRUE(runUntilLogged("Set user properties."));
    GameData catalogue;
    // Thirty levels are enough for the level numbers used below; 31 is there on purpose and must
    // be reported as 31 % 30 = 1.
    catalogue.Modes = {Mode{"M", std::vector<Level>(30)}};
    c.setData(catalogue);
    struct Case {
        const char* what;
        // Stored before the event is sent, because some names contain it, such as Mode_0_Level_7
        // or Meta_3. It also decides whether an unforced tutorial screen is sent: nothing goes out
        // at level 2, but events do at level 4. With the second argument true, the event is sent
        // even at level 0.
        int level;
        std::function<void(Controller&)> send;
        // The exact lines in the order sent, so an extra event fails the case too. Most calls
        // report to both services, but AdsEvent reaches only GameAnalytics, and the town events
        // have no design entry.
        std::vector<std::string> expected;
    } cases[] = {
        {"progression complete",
         7,
         [](Controller& c) { c.CustomEvent(2); },
         {"gameanalytics progression Mode_0_Level_7 Complete", "gameanalytics design Mode_0_Level_7Completed",
          "analytics event Mode_0_Level_7Completed"}},
        {"progression start wraps the level",
         31,
         [](Controller& c) { c.CustomEvent(1); },
         {"gameanalytics progression Mode_0_Level_1 Start", "gameanalytics design Mode_0_Level_1Start",
          "analytics event Mode_0_Level_1Start"}},
        {"progression fail",
         4,
         [](Controller& c) { c.CustomEvent(3); },
         {"gameanalytics progression Mode_0_Level_4 Fail", "gameanalytics design Mode_0_Level_4Failed",
          "analytics event Mode_0_Level_4Failed"}},
        {"town start",
         3,
         [](Controller& c) { c.CustomMetaEvent(1); },
         {"gameanalytics progression Meta_3 Start", "analytics event Meta_3_Start"}},
        {"town end",
         3,
         [](Controller& c) { c.CustomMetaEvent(2); },
         {"gameanalytics progression Meta_3 Complete", "analytics event Meta_3_Completed"}},
        {"screen",
         0,
         [](Controller& c) { c.DesignEvent("LevelEnd"); },
         {"gameanalytics design Screen_LevelEnd", "analytics event Screen_LevelEnd"}},
        {"early tutorial screen", 2, [](Controller& c) { c.DesignEvent("Tutorial_Start", false); }, {}},
        {"later tutorial screen",
         4,
         [](Controller& c) { c.DesignEvent("Tutorial_Start", false); },
         {"gameanalytics design Screen_Tutorial_Start", "analytics event Screen_Tutorial_Start"}},
        {"forced screen",
         0,
         [](Controller& c) { c.DesignEvent("Tutorial_End", true); },
         {"gameanalytics design Screen_Tutorial_End", "analytics event Screen_Tutorial_End"}},
        {"tutorial",
         0,
         [](Controller& c) { c.TutorialEvent("Splash"); },
         {"gameanalytics design TutorialSplash", "analytics event TutorialSplash"}},
        {"interstitial",
         0,
         [](Controller& c) { c.InterEvent("LevelComplete"); },
         {"gameanalytics design Inter_LevelComplete", "analytics event Inter_LevelComplete"}},
        {"video",
         0,
         [](Controller& c) { c.VideoEvent("FreeCash_Success"); },
         {"gameanalytics design Video_FreeCash_Success", "analytics event Video_FreeCash_Success"}},
        {"fail-over",
         0,
         [](Controller& c) { c.CustomFailOverEvent("AppOpenLoadFailed"); },
         {"gameanalytics design AppOpenLoadFailed", "analytics event AppOpenLoadFailed"}},
        {"error",
         0,
         [](Controller& c) { c.errorEvent("no map"); },
         {"gameanalytics error myself no map Debug", "analytics event myself error no map"}},
        {"ad",
         0,
         [](Controller& c) { c.AdsEvent(1, 2, "max", "LevelSkipped"); },
         {"gameanalytics ad LevelSkipped"}},
    };
    // Without this, the timed GameOpenFirstTime event could land between two cases and be counted
    // as part of one.
    engine->advance(2.5f);  // past the first-open event
    for (const Case& k : cases) {
        c.setLevel(k.level);
        // Read after setLevel, so that only what send() produces is compared.
        const size_t from = eventCount();
        k.send(c);
        EXPECT_EQ(events(from), k.expected) << k.what;
    }
    EXPECT_TRUE(logged("Flow :Mode_0_Level_7"));
    EXPECT_TRUE(logged("Event :Screen_LevelEnd"));
}

namespace mr::test {

// bonusAfterLevel is not remote: settings.json's "tuning" may set it, and a bad value keeps 1000.
TEST(Tuning, SettingsSetBonusAfterLevelAndBadValuesKeepTheBuiltInOne) {
    // Zero is valid and the first negative number is not. Text, fractions and a "tuning" that is
    // not an object all leave 1000 in place.
    const struct {
        const char* settings;
        int expected;
    } cases[] = {
        {R"({})", 1000},
        {R"({"tuning": {"bonusAfterLevel": 4}})", 4},
        {R"({"tuning": {"bonusAfterLevel": 0}})", 0},
        {R"({"tuning": {"bonusAfterLevel": -1}})", 1000},
        {R"({"tuning": {"bonusAfterLevel": "4"}})", 1000},
        {R"({"tuning": {"bonusAfterLevel": 2.5}})", 1000},
        {R"({"tuning": 3})", 1000},
    };
    for (const auto& c : cases) {
        // The field is static, so without a reset the 4 or 0 from an earlier case would still be
        // there when a bad value is ignored, and the expected 1000 would not appear.
        GlobalConstant::reset();
        // applyTuning takes the whole settings document and looks up "tuning" itself, so a
        // document without that key must work as well.
        GlobalConstant::applyTuning(nlohmann::json::parse(c.settings));
        EXPECT_EQ(GlobalConstant::bonusAfterLevel, c.expected) << c.settings;
    }
    // This test does not use the fixture, whose TearDown resets the flags, so it has to put them
    // back for the tests that follow.
    GlobalConstant::reset();
}

}  // namespace mr::test
