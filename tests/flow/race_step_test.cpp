// Every race starts with the runner's short physics step, whatever the last scene left: a race
// after a visit to the town from a car, and the next race after one finished in a car.

#include <gtest/gtest.h>

#include "flow/FlowScenes.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiAutomation.h"
#include "profile/ProfileSetup.h"
#include "race/RaceScene.h"
#include "tests/flow/FlowFixture.h"
#include "tests/support/DriverCalls.h"

namespace mr::flowtest {
namespace {

using nlohmann::json;

// Drives the whole game through the automation driver and checks that the physics step goes back
// to 0.01 at the start of a race after a car has raised it to 0.02. The constructor registers the
// scenes and commands and loads the startup scene; the test then moves only by commands and
// stepped time. Each round goes from the menu into a race, drives off in the car, leaves by one of
// the listed exits and enters a second race. The helpers depend on the screen the last one left,
// so their order matters.
class RaceStep : public FlowTest, public test::DriverCalls {
public:
    RaceStep() : driver(*engine) {
        // The inherited send, step and stepUntil work through this pointer, so it is set before
        // anything uses them. The driver itself needs the engine, which the FlowTest base has
        // already made by then.
        calls = &driver;
        registerRaceScenes(*engine);
        registerFlowScenes(*engine);
        ui::installUiAutomation(*engine, driver);
        installProfileAutomation(*engine, driver);
        installRaceAutomation(*engine, driver);
        installFlowAutomation(*engine, driver);
        engine->scenes().loadScene(kStartupScene);
    }
    using test::DriverCalls::loaded;
    using test::DriverCalls::send;
    using test::DriverCalls::step;
    using test::DriverCalls::stepUntil;
    void tap(const std::string& path) { send({{"cmd", "tap"}, {"path", path}}); }
    bool active(const std::string& path) {
        // A reply that is not ok counts as inactive. The && also keeps the absent field from being
        // read, which a const json does not allow.
        const json a = driver.handle(json{{"cmd", "active"}, {"path", path}});
        return a.value("ok", false) && a["active"].get<bool>();
    }
    json race() { return send({{"cmd", "race"}}); }
    float physicsStep() const { return engine->time().fixedDeltaTime(); }
    // From the menu into a race, up to the moment before the tap to play.
    void menuToRace() {
        // Waiting for the old race to go as well keeps the later wait for Race from being met by
        // the one just left.
        ASSERT_TRUE(stepUntil([&] { return loaded("MainMenu") && !loaded("Race"); }, 15.0f));
        step(1.0f);
        tap("OnPlayButton");
        ASSERT_TRUE(stepUntil([&] { return loaded("Race"); }, 10.0f));
        step(0.5f);
    }
    // Starts the race and drives off in the level's car (the second shape of the first levels).
    void driveOffInTheCar() {
        tap("OnTapToPlay");
        ASSERT_TRUE(stepUntil([&] { return !race()["isGamePaused"].get<bool>(); }, 10.0f));
        send({{"cmd", "key"}, {"key", "2"}});
        ASSERT_TRUE(stepUntil([&] { return race()["player"]["shape"] == "Car"; }, 3.0f));
        step(1.0f);
        // Without the long step here the later checks for 0.01 would prove nothing, as the step
        // would never have changed.
        ASSERT_FLOAT_EQ(physicsStep(), 0.02f) << "the car runs on the long step";
    }
    AutomationDriver driver;
};

TEST_F(RaceStep, EveryRaceStartsOnTheRunnersStep) {
    struct Exit {
        const char* how;
        // A plain function pointer takes only lambdas without captures, so the fixture comes in as
        // an argument.
        void (*leave)(RaceStep&);
    };
    const Exit exits[] = {
        {"the town from the pause menu",
         [](RaceStep& t) {
             t.send({{"cmd", "key"}, {"key", "Escape"}});
             t.tap("OnMetaButtonClick");
             ASSERT_TRUE(t.stepUntil([&] { return t.loaded("Meta") && !t.loaded("Race"); }, 15.0f));
             t.step(1.0f);
             EXPECT_FLOAT_EQ(t.physicsStep(), 0.02f) << "the town keeps the step the race left";
             t.tap("OnBackButton");
         }},
        {"the results of a race won in the car",
         [](RaceStep& t) {
             // The race ends while the player is still a car, so the long step is what the next
             // race inherits.
             t.send({{"cmd", "endRace"}, {"win", true}, {"place", 1}});
             ASSERT_TRUE(t.stepUntil([&] { return t.active("OnContinueProgression_false"); }, 15.0f));
             t.tap("OnContinueProgression_false");
             ASSERT_TRUE(t.stepUntil([&] { return t.active("OnNextLevel_false"); }, 10.0f));
             t.step(3.5f);
             t.tap("OnNextLevel_false");
         }},
    };
    step(1.0f);
    tap("PrivacyPolicyAccepted");
    for (const Exit& exit : exits) {
        SCOPED_TRACE(exit.how);
        // The first round comes straight from the consent, but the second begins inside the race
        // the first one left running and must go home to the menu first.
        if (loaded("Race")) {
            send({{"cmd", "key"}, {"key", "Escape"}});
            tap("OnHomeButton");
        }
        menuToRace();
        EXPECT_FLOAT_EQ(physicsStep(), 0.01f) << "a race starts with the runner";
        driveOffInTheCar();
        exit.leave(*this);
        menuToRace();
        EXPECT_EQ(race()["player"]["shape"], "Human");
        EXPECT_FLOAT_EQ(physicsStep(), 0.01f);
        tap("OnTapToPlay");
        step(1.0f);
        EXPECT_FLOAT_EQ(physicsStep(), 0.01f) << "the runner keeps the short step once the race goes";
    }
}

}  // namespace
}  // namespace mr::flowtest
