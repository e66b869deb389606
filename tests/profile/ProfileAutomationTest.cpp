/*
 * Sends JSON commands to an in-process AutomationDriver and checks the JSON answers against the
 * preference store, the event log and the Controller. start() boots the profile and attaches the
 * commands; send() passes one request to the driver and returns its answer. Requests with missing,
 * mistyped or out-of-range arguments must answer ok = false and leave stored values alone.
 * Commands and C++ code work on the same store, so a value written on one side is checked on the
 * other.
 */
#include <fstream>

#include "platform/automation/AutomationDriver.h"
#include "profile/ProfileKeys.h"
#include "tests/profile/ProfileFixture.h"

using namespace mr;
using mr::testing_profile::ProfileFixture;
using nlohmann::json;

namespace {
// The whole start-up as the app does it, on the shipped settings, with the driver in-process.
class ProfileAutomationTest : public ProfileFixture {
protected:
    void start() {
        engine = std::make_unique<Engine>();
        // Unlike launch(), this lets setupProfile bring its own store and services, so both are
        // fetched from the engine afterwards. The ads pointer stays null here, and the driver
        // needs the engine to exist first.
        setupProfile(*engine, dir.string());
        prefs = engine->system<PrefsStore>();
        services = engine->system<Services>();
        driver = std::make_unique<AutomationDriver>(*engine);
        installProfileAutomation(*engine, *driver);
    }
    json send(const json& request) { return driver->handle(request); }
    std::unique_ptr<AutomationDriver> driver;
};
}  // namespace

TEST_F(ProfileAutomationTest, PrefAnswersTheSaveFormatDefaultsOnAFreshInstall) {
    start();
    // Settings that the Controller exposes as bool appear as int 0 or 1, because that is how they
    // are saved.
    const std::tuple<const char*, const char*, json> expected[] = {
        {"ProtoTypeCash", "int", 0},
        {"ProtoTypeGold", "int", 0},
        {"ProtoTypeXps", "int", 2},
        {"ProtoTypeRank", "int", 1},
        {"ProtoTypeEnergy", "int", 9},
        {"ProtoTypeLevel", "int", 0},
        {"ProtoTypeMode_0", "int", 0},
        {"ProtoTypeProgression", "int", 0},
        {"ProtoTypeDamagelvl", "int", 1},
        {"ProtoTypeZoomlvl", "int", 1},
        {"ProtoTypePlanelvl", "int", 1},
        {"ProtoTypeSelectedWeapon", "int", 2},
        {"ProtoTypeDinoModeUnlock", "int", 0},
        {"ProtoTypeIsMetaFisrtBuildDone", "int", 0},
        {"ProtoTypeIsAllAds", "int", 0},
        {"RemoveAds", "int", 0},
        {"ProtoTypeSensitivity", "float", 2.0},
        {"ProtoTypeSoundEffect", "int", 1},
        {"ProtoTypeMusic", "int", 1},
        {"ProtoTypeQuality", "int", 0},
        {"GameOpenFirstTime", "int", 0},
        {"AllGunsUnlockPurchased", "int", 0},
        {"Cash_1_AdCounter", "int", 0},
        {"UnlockEveryThings_AdCounter", "int", 0},
        {"InterstitialAdPlacement", "string", "default"},
        {"WorldRankFake", "int", 980},
    };
    for (const auto& [key, type, value] : expected) {
        const json answer = send({{"cmd", "pref"}, {"key", key}});
        EXPECT_EQ(answer["ok"], true) << answer;
        EXPECT_EQ(answer["type"], type) << key;
        EXPECT_EQ(answer["value"], value) << key;
        // The default is only reported, not written: present stays false even though a type and
        // value are given.
        EXPECT_EQ(answer["present"], false) << key;
    }
    EXPECT_EQ(send({{"cmd", "pref"}, {"key", "NoSuchKey"}})["present"], false);
    EXPECT_EQ(send({{"cmd", "pref"}})["ok"], false);
}

TEST_F(ProfileAutomationTest, SetprefThenPrefRoundTripsEachType) {
    start();
    // 0.5 and 1.25 are exact in binary, so they survive the trip through a float and still compare
    // equal to the JSON doubles.
    const std::tuple<const char*, const char*, json> cases[] = {
        {"ProtoTypeCash", "int", 1500},
        {"ProtoTypeSensitivity", "float", 0.5},
        {"LastRewardTime", "string", "x"},
        {"SomeOtherKey", "float", 1.25},
    };
    for (const auto& [key, type, value] : cases) {
        ASSERT_EQ(send({{"cmd", "setpref"}, {"key", key}, {"type", type}, {"value", value}})["ok"], true)
            << key;
        const json answer = send({{"cmd", "pref"}, {"key", key}});
        EXPECT_EQ(answer["present"], true) << key;
        EXPECT_EQ(answer["type"], type) << key;
        EXPECT_EQ(answer["value"], value) << key;
    }
    EXPECT_EQ(Controller::Instance->Cash(), 1500);
    // The value must match the named type: the text "7" is not converted to an int, and "bool" is
    // not an accepted type at all.
    EXPECT_EQ(send({{"cmd", "setpref"}, {"key", "K"}, {"type", "int"}, {"value", "7"}})["ok"], false);
    EXPECT_EQ(send({{"cmd", "setpref"}, {"key", "K"}, {"type", "bool"}, {"value", 1}})["ok"], false);
}

TEST_F(ProfileAutomationTest, OutOfRangeValuesAreRefusedNotWrapped) {
    start();
    prefs->setInt("K", 5);
    prefs->setFloat("F", 0.5f);
    // Each number sits just past, or far past, what its target holds. 18446744073709551615 is 2^64
    // - 1 and would become -1 in a plain cast to int, 2147483648 and -2147483649 are one step
    // outside a 32-bit int, and 1e39 exceeds the largest float of about 3.4e38.
    const json refused[] = {
        {{"cmd", "setpref"}, {"key", "K"}, {"type", "int"}, {"value", 18446744073709551615ULL}},
        {{"cmd", "setpref"}, {"key", "K"}, {"type", "int"}, {"value", 2147483648LL}},
        {{"cmd", "setpref"}, {"key", "K"}, {"type", "int"}, {"value", -2147483649LL}},
        {{"cmd", "setpref"}, {"key", "F"}, {"type", "float"}, {"value", 1e39}},
        {{"cmd", "setpref"}, {"key", "F"}, {"type", "float"}, {"value", -1e39}},
        {{"cmd", "events"}, {"since", 18446744073709551615ULL}},
    };
    for (const json& r : refused) {
        const json answer = send(r);
        EXPECT_EQ(answer["ok"], false) << r.dump() << " -> " << answer.dump();
    }
    EXPECT_EQ(prefs->getInt("K"), 5);
    EXPECT_EQ(prefs->getFloat("F"), 0.5f);
    // The largest int itself must still be accepted, which fixes the limit exactly.
    EXPECT_EQ(send({{"cmd", "setpref"}, {"key", "K"}, {"type", "int"}, {"value", 2147483647}})["ok"], true);
    EXPECT_EQ(prefs->getInt("K"), 2147483647);
}

// Text that is not UTF-8 in the save or the event log still comes out as a JSON answer.
TEST_F(ProfileAutomationTest, DamagedStringsAndEventLinesStillAnswer) {
    // In UTF-8 the byte C3 must be followed by a continuation byte and 28 is not one, FF never
    // occurs, and E2 82 is a three-byte character cut short. The temporary stream closes at the
    // end of the statement, so the lines are on disk before start() opens the log.
    std::ofstream(dir / "analytics.jsonl")
        << "{\"name\": \"ok\"}\n\xC3\x28 broken \xFF\n{\"name\": \"\xE2\x82\"}\n";
    start();
    prefs->setString("LastRewardTime", std::string("12\xC3\x28\xFF"));
    for (const json& r :
         {json{{"cmd", "pref"}, {"key", "LastRewardTime"}}, json{{"cmd", "events"}, {"since", 0}}}) {
        const json answer = send(r);
        const json back = json::parse(AutomationDriver::answerLine(answer));
        EXPECT_EQ(back["ok"], true) << r.dump();
        // dump() throws on invalid UTF-8 by default, so handle() must already have repaired the
        // strings it returns.
        EXPECT_NO_THROW((void)answer.dump()) << r.dump();
    }
    // Three lines were written by hand, and start-up may add more, hence "at least".
    EXPECT_GE(send({{"cmd", "events"}, {"since", 0}})["count"].get<int>(), 3);
}

TEST_F(ProfileAutomationTest, EventsShowTheConnectivityEventAfterStart) {
    start();
    ASSERT_TRUE(runUntilLogged("Set user properties."));
    json answer = send({{"cmd", "events"}, {"since", 0}});
    ASSERT_EQ(answer["ok"], true) << answer;
    bool found = false;
    for (const json& e : answer["events"])
        found |= e["name"] == "Internet_Available" && e["service"] == "analytics";
    EXPECT_TRUE(found) << answer;
    // count is the total length of the log, not the number of events returned. It therefore serves
    // as the next since value: after one more event the answer holds one entry and count + 1.
    const size_t count = answer["count"];
    EXPECT_EQ(answer["events"].size(), count);

    EXPECT_EQ(send({{"cmd", "reachability"}, {"value", false}})["reachable"], false);
    // The command only changes what the services report; the event is logged once CheckInterNet
    // looks again.
    Controller::Instance->CheckInterNet();
    answer = send({{"cmd", "events"}, {"since", count}});
    ASSERT_EQ(answer["events"].size(), 1u) << answer;
    EXPECT_EQ(answer["events"][0]["name"], "Internet_Notavailable");
    EXPECT_EQ(answer["count"], count + 1);
    EXPECT_EQ(send({{"cmd", "events"}, {"since", -1}})["ok"], false);
    EXPECT_EQ(send({{"cmd", "reachability"}})["ok"], false);
}
