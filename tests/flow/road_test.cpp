// The whole road through the automation driver on a fresh data folder: launch, consent, splash,
// menu, race, finish, results paying the place and the level's experience, the next race; and a
// lost race skipped with a rewarded ad.

#include <gtest/gtest.h>

#include "flow/MissionEnd.h"
#include "race/GameController.h"
#include "race/autoplay/Autopilot.h"
#include "tests/support/DrivenGame.h"

namespace mr::flowtest {
namespace {

using nlohmann::json;

class Road : public test::DrivenGame {};

TEST_F(Road, LaunchConsentMenuRaceResultsAndTheNextRace) {
    // A fresh install asks for consent and waits behind the panel.
    step(1.0f);
    EXPECT_TRUE(loaded("Startup"));
    tap("PrivacyPolicyAccepted");
    EXPECT_EQ(send({{"cmd", "pref"}, {"key", "PPAccepted"}})["value"], "Yes");
    menuToRace();
    EXPECT_TRUE(loaded("Map_Default"));

    // Run the first level as a skilled player would: the autopilot taps the shape buttons.
    GameController::Instance(*engine).gameObject().addComponent<Autopilot>();
    json race;
    ASSERT_TRUE(stepUntil(
        [&] {
            race = send({{"cmd", "race"}});
            return race["IsGameEnd"].get<bool>();
        },
        90.0f))
        << race.dump();
    const int place = race["finalPosition"].get<int>();
    const int goldAtFinish = pref("ProtoTypeGold");

    // Until a panel is up the race world stays in view: the results' backdrop comes with the panel.
    auto shown = [&](const std::string& path) {
        return send({{"cmd", "active"}, {"path", path}})["active"].get<bool>();
    };
    int framesBeforePanel = 0;
    while (!shown("progressionObj") && !shown("winObject") && framesBeforePanel < 600) {
        EXPECT_FALSE(shown("Backdrop"))
            << "a blank backdrop " << framesBeforePanel << " frames after the finish";
        send({{"cmd", "step"}, {"frames", 1}});
        ++framesBeforePanel;
    }
    EXPECT_GT(framesBeforePanel, 0);
    EXPECT_TRUE(shown("Backdrop"));

    // A win opens the progression bar first; continuing pays the place and the level's experience.
    ASSERT_TRUE(stepUntil([&] { return shown("OnContinueProgression_false"); }, 10.0f));
    tap("OnContinueProgression_false");
    step(0.5f);
    EXPECT_EQ(pref("ProtoTypeGold") - goldAtFinish, MissionEnd::PlaceReward(place)) << "place " << place;
    EXPECT_EQ(send({{"cmd", "text"}, {"path", "positionText"}})["text"], std::to_string(place));
    EXPECT_EQ(pref("ProtoTypeXps"), 2 + 50);
    EXPECT_EQ(pref("ProtoTypeLevel"), 1);
    step(3.5f);
    tap("OnNextLevel_false");
    ASSERT_TRUE(stepUntil([&] { return loaded("MainMenu"); }, 10.0f));

    // The next race is the second level.
    tap("OnPlayButton");
    ASSERT_TRUE(stepUntil([&] { return loaded("Race"); }, 10.0f));
    step(0.5f);
    EXPECT_EQ(send({{"cmd", "race"}})["level"], 1);
}

TEST_F(Road, ALostRaceIsSkippedWithARewardedAd) {
    step(1.0f);
    tap("Rejected");
    EXPECT_EQ(send({{"cmd", "pref"}, {"key", "PPAccepted"}})["value"], "No");
    menuToRace();
    step(3.0f);
    // No loss comes from play (every finish is a win and the count-down is never started), so the
    // race is ended through the count-down's path.
    send({{"cmd", "endRace"}, {"win", false}, {"seconds", 0.0}});
    EXPECT_FALSE(driver.handle(json{{"cmd", "endRace"}, {"win", true}}).value("ok", true))
        << "the race ends once";
    ASSERT_TRUE(stepUntil(
        [&] {
            return send({{"cmd", "active"}, {"path", "LevelSkipped"}})["active"].get<bool>();
        },
        5.0f));
    const int gold = pref("ProtoTypeGold");
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    tap("LevelSkipped");
    EXPECT_EQ(pref("ProtoTypeLevel"), 1);
    EXPECT_EQ(pref("ProtoTypeGold"), gold);
    ASSERT_TRUE(stepUntil([&] { return loaded("MainMenu"); }, 10.0f));
    bool failed = false;
    const json events = send({{"cmd", "events"}, {"since", 0}});
    for (const auto& e : events["events"])
        if (e.value("name", "") == "Mode_0_Level_0Failed") failed = true;
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace mr::flowtest
