/*
 * Opens the race scene at a stored level, steps the clock by hand and checks what the opening
 * shows, plays and records: typed text, pulsing rewards, events, the fade, the balloon and the
 * count-down. Flags, prefs and the level index are set before load(), which builds the scene at
 * once. Tests then work on the live objects through the controller it returns and read the results
 * back from labels, flags and the recorded event list.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "profile/GlobalConstant.h"
#include "race/CameraFollow.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/RaceScene.h"
#include "race/RaceServices.h"
#include "race/hud/StartCamera.h"
#include "race/hud/Timer.h"
#include "sound/SoundController.h"
#include "ui/Label.h"

namespace mr::test {

class Intro : public ::testing::Test {
protected:
    // GlobalConstant outlives a test, so it is reset on both sides: a flag set here must not reach
    // the next test.
    void SetUp() override {
        GlobalConstant::reset();
        setLogLevel(LogLevel::Warning);
        prefs = &engine.addSystem<PrefsStore>();
    }
    void TearDown() override { GlobalConstant::reset(); }
    GameController& load(int level = 0) {
        RaceServices::of(engine).standalone.selectedLevel = level;
        registerRaceScenes(engine);
        engine.scenes().loadScene("Race");
        return *GameController::instanceOrNull(engine);
    }
    Engine engine;
    PrefsStore* prefs = nullptr;
};

TEST_F(Intro, TypesTitleAndDescriptionThenPulsesTheRewards) {
    GameController& gc = load(0);
    StartCamera& sc = *gc.startCamera;
    // Checked before any tick: the load itself marks the pref and records the event.
    EXPECT_EQ(prefs->getInt("TutorialStart"), 1);
    EXPECT_EQ(RaceServices::of(engine).standalone.events.front(), "Tutorial_Start");
    engine.tick(1.0f / 60.0f);
    EXPECT_EQ(RaceServices::of(engine).standalone.events.back(), "Progression_1");
    EXPECT_EQ(SoundController::Instance->music, -1);
    EXPECT_EQ(labelOf(sc.cashRewardText.get()), "100");
    EXPECT_EQ(labelOf(sc.goldRewardText.get()), "50");
    const std::string title = gc.currentLevel->Title;
    EXPECT_TRUE(SoundController::Instance->typing);
    // After one frame the title must still be incomplete, or the typing checks below would prove
    // nothing.
    EXPECT_LT(labelOf(sc.titleText.get()).size(), title.size());
    // A 0.02 s wait lasts two 60 Hz frames.
    engine.advance(2.0f / 60.0f * static_cast<float>(title.size()) + 0.1f);
    EXPECT_EQ(labelOf(sc.titleText.get()), title);
    // The description is typed after the title and needs its own time: 30 characters would take
    // 2/60 * 30 = 1 s, plus 0.1 s to spare.
    engine.advance(2.0f / 60.0f * static_cast<float>(gc.currentLevel->Description.size()) + 0.1f);
    EXPECT_EQ(labelOf(sc.messageText.get()), gc.currentLevel->Description);
    EXPECT_FALSE(SoundController::Instance->typing);
    EXPECT_EQ(labelOf(gc.gameUI->missionTitle.get()), title);
    engine.advance(1.0f);
    EXPECT_TRUE(sc.messageDone);
    // The scale follows the sine of the pulse time. If both 0.1 s allowances above were left over,
    // sin(1.2) = 0.932 is still within 0.1 of sin(1.0) = 0.841.
    EXPECT_NEAR(sc.goldRewardText->transform().localScale().x, std::sin(1.0f), 0.1f);
}

TEST_F(Intro, AnEarlyTapStillEndsTheIntroWithTheSoundOffAndTheMissionShown) {
    GameController& gc = load(0);
    engine.advance(0.1f);
    // Without typing in progress the tap would have nothing to cut short.
    ASSERT_TRUE(SoundController::Instance->typing);
    gc.OnTapToPlay();
    ASSERT_EQ(gc.gameUI->current, GameplayUI::ScreenName::HUD);
    EXPECT_FALSE(SoundController::Instance->typing) << "the typing loop must not run on into the race";
    EXPECT_EQ(labelOf(gc.gameUI->missionTitle.get()), gc.currentLevel->Title);
    EXPECT_EQ(labelOf(gc.gameUI->missionDescription.get()), gc.currentLevel->Description);
    EXPECT_EQ(labelOf(gc.startCamera->titleText.get()), gc.currentLevel->Title) << "not frozen half-typed";
    // Long enough for typing that survived the tap to switch the sound on again.
    engine.advance(5.0f);
    EXPECT_FALSE(SoundController::Instance->typing);
}

TEST_F(Intro, TutorialStartIsSentOncePerInstallation) {
    // Must come before load(), which looks at the pref while the scene is set up.
    prefs->setInt("TutorialStart", 1);
    load(0);
    for (const std::string& e : RaceServices::of(engine).standalone.events) EXPECT_NE(e, "Tutorial_Start");
}

TEST_F(Intro, PlayFadesThenStartsTheRace) {
    GameController& gc = load(0);
    engine.tick(1.0f / 60.0f);
    std::function<void()> pending;
    // Holds the fade's action instead of running it, so the test picks the moment it completes. It
    // captures a local by reference and must not be called after this body ends.
    RaceServices::of(engine).screenFade = [&](std::function<void()> action) { pending = std::move(action); };
    gc.startCamera->OnPlay();
    // Pressing play alone changes no screen; the switch to the HUD is part of the held action.
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::Start);
    ASSERT_TRUE(pending);
    pending();
    EXPECT_EQ(gc.gameUI->current, GameplayUI::ScreenName::HUD);
    EXPECT_FALSE(gc.startCamera->follow->gameObject().activeSelf());
}

TEST_F(Intro, AdBalloonRidesOnRealTimeOnlyWithImmersiveAds) {
    for (bool immersive : {false, true}) {
        SCOPED_TRACE(immersive);
        GlobalConstant::IsImmersiveAds = immersive;
        GameController& gc = load(0);
        engine.tick(1.0f / 60.0f);
        PlayerController& p = *engine.findObjectOfType<PlayerController>();
        const glm::vec3 start = p.adBalloon->transform().position();
        const float y0 = p.ballonOffset.y;
        gc.OnTapToPlay();
        // At scale 0 a wait on game time would never finish, so only real-time waits get through
        // the next 16.5 s.
        engine.time().setTimeScale(0.0f);  // the waits run on real time
        engine.advance(16.5f, 0.1f);
        engine.time().setTimeScale(1.0f);
        engine.advance(3.0f, 0.1f);
        if (immersive) {
            EXPECT_NEAR(p.ballonOffset.y, 1.5f, 0.01f);
            // The balloon rides with the camera, so its place is worked out from where the camera
            // is now, not from its start.
            glm::vec3 expect = p.cam->transform().position() + p.ballonOffset;
            EXPECT_NEAR(glm::distance(p.adBalloon->transform().position(), expect), 0.0f, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(p.ballonOffset.y, y0);
            EXPECT_EQ(p.adBalloon->transform().position(), start);
        }
    }
}

TEST(TimerText, MinutesAndSecondsWithoutLeadingZeros) {
    EXPECT_EQ(Timer::format(65.0f), "1:5");
    // Seconds are cut, not rounded: 59.9 stays 59 and never shows as 60. Below zero the text holds
    // at 0:0.
    EXPECT_EQ(Timer::format(59.9f), "0:59");
    EXPECT_EQ(Timer::format(600.0f), "10:0");
    EXPECT_EQ(Timer::format(-3.0f), "0:0");
}

TEST_F(Intro, TimerCountsDownToALoss) {
    GameController& gc = load(0);
    GameObject& timerObject = engine.createObject("Timer");
    auto& timer = timerObject.addComponent<Timer>();
    timer.text = engine.createObject("timerText").ref();
    // Adding the component is enough for the controller to know the timer; the test never assigns
    // it.
    EXPECT_EQ(gc.timer.get(), &timer);
    timer.OnStart(3.0f);
    EXPECT_EQ(labelOf(timer.text.get()), "0:3");
    engine.advance(2.6f);  // pop-in, settle and move before the count starts
    EXPECT_FALSE(gc.IsGameEnd);
    // The 3 s count plus 0.2 s to spare, now that the lead-in is over.
    engine.advance(3.2f);
    EXPECT_TRUE(gc.IsGameEnd);
    EXPECT_FALSE(gc.IsGameWin);
    EXPECT_EQ(labelOf(timer.text.get()), "END");
}

}  // namespace mr::test
