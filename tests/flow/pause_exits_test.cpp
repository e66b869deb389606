// Every way out of a paused race gives time back, and the end of a race reaches the results
// whatever screen was up when the player crossed the finish: a pause (button or back key) landing
// on the finish frame or a frame or two before it, the idle-town button of the pause menu.

#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "race/GameController.h"
#include "race/autoplay/Autopilot.h"
#include "tests/support/DrivenGame.h"

namespace mr::flowtest {
namespace {

using nlohmann::json;

class PauseExits : public test::DrivenGame {
public:
    using test::DrivenGame::active;
    using test::DrivenGame::driver;
    using test::DrivenGame::race;
    using test::DrivenGame::tap;
    using test::DriverCalls::send;
    using test::DriverCalls::step;
    using test::DriverCalls::stepUntil;
    // Consent, menu, the first level's start; the autopilot plays it.
    void toRace() {
        step(1.0f);
        tap("PrivacyPolicyAccepted");
        menuToRace();
        GameController::Instance(*engine).gameObject().addComponent<Autopilot>();
    }
    // Frames from the start until the player's finish, stepped one at a time.
    int framesToFinish() {
        for (int frame = 1; frame < 60 * 120; ++frame) {
            send({{"cmd", "step"}, {"frames", 1}});
            if (race()["IsGameEnd"].get<bool>()) return frame;
        }
        ADD_FAILURE() << "the autopilot never finished the first level";
        return 0;
    }
    float timeScale() const { return engine->time().timeScale(); }
};

// A whole game on a fresh data folder, for a test that plays the same race more than once.
struct Session : PauseExits {
    void TestBody() override {}
};

TEST(PauseOnTheFinish, StillReachesTheResults) {
    int finishFrame = 0;
    {
        Session measure;
        measure.toRace();
        finishFrame = measure.framesToFinish();  // the same seed and save give the same race
    }
    ASSERT_GT(finishFrame, 10);
    struct Pause {
        const char* how;
        int framesBefore;  // how many frames before the finish frame the pause is asked for
    };
    for (const Pause p : {Pause{"key", 0}, Pause{"key", 1}, Pause{"key", 2}, Pause{"button", 0},
                          Pause{"button", 1}, Pause{"button", 2}, Pause{"button", -1}}) {
        SCOPED_TRACE(std::string(p.how) + " " + std::to_string(p.framesBefore) + " frames before the finish");
        Session s;
        s.toRace();
        s.send({{"cmd", "step"}, {"frames", finishFrame - p.framesBefore - 1}});
        if (std::string(p.how) == "key")
            s.send({{"cmd", "key"}, {"key", "Escape"}});
        else
            s.driver.handle(json{{"cmd", "tap"}, {"path", "OnPauseButton"}});  // may be gone already
        s.step(0.5f);
        if (const json r = s.race(); !r["IsGameEnd"].get<bool>() && r["screen"] == "Paused") {
            s.tap("OnResumeButton");  // the pause came early: resume and the finish follows
            ASSERT_TRUE(s.stepUntil([&] { return s.race()["IsGameEnd"].get<bool>(); }, 10.0f));
        }
        ASSERT_TRUE(s.stepUntil([&] { return s.active("OnContinueProgression_false"); }, 15.0f))
            << "screen " << s.race()["screen"] << ", time scale " << s.timeScale();
        EXPECT_EQ(s.timeScale(), 1.0f);
        EXPECT_EQ(s.race()["screen"], "End");
    }
}

TEST_F(PauseExits, EveryWayOutOfThePauseMenuGivesTimeBack) {
    struct Exit {
        const char* control;
        const char* lands;
    };
    for (const Exit exit : {Exit{"OnMetaButtonClick", "Meta"}, Exit{"OnHomeButton", "MainMenu"}}) {
        SCOPED_TRACE(exit.control);
        if (!loaded("Race")) toRace();
        step(2.0f);
        send({{"cmd", "key"}, {"key", "Escape"}});
        ASSERT_EQ(race()["screen"], "Paused");
        ASSERT_EQ(timeScale(), 0.0f);
        tap(exit.control);
        ASSERT_TRUE(stepUntil([&] { return loaded(exit.lands) && !loaded("Race"); }, 15.0f));
        EXPECT_EQ(timeScale(), 1.0f);
        if (loaded("Meta")) {
            tap("OnBackButton");
            ASSERT_TRUE(stepUntil([&] { return loaded("MainMenu"); }, 15.0f));
        }
        // The menu answers: the play button leads to the next race.
        step(1.0f);
        tap("OnPlayButton");
        ASSERT_TRUE(stepUntil([&] { return loaded("Race"); }, 10.0f));
        step(0.5f);
        tap("OnTapToPlay");
    }
}

}  // namespace
}  // namespace mr::flowtest
