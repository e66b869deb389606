// The menu tutorial: the cash top-up, steps one tap at a time with their delays, the blockers, the
// counters and the end event; the shipped tutorial leads a new player from PLAY to the race; the
// race highlight sequences.

#include <gtest/gtest.h>

#include "menus/MainMenuTutorial.h"
#include "menus/TutorialPart.h"
#include "menus/TutorialStep.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UiAutomation.h"
#include "platform/ui/UiBuild.h"
#include "tests/menus/front/MenuFixture.h"

namespace mr::menutest {
namespace {

// Runs the menu tutorial on a small canvas built by hand, then the shipped one through the
// automation driver, and last the race highlight sequence on an engine of its own. In the
// hand-built case build() wires blockers, indicator, buttons and steps together, frames start the
// tutorial, and tap() stands in for the player on the current step's button. The buttons and
// clicks lists are filled along the way, so a test can compare what was tapped with where the
// tutorial stands. Cash and level are set before the first frame, because the start reads them.
class Tutorial : public MenuTest {
protected:
    // A canvas with three buttons, a tutorial of one step per button for level position 0.
    MainMenuTutorial& build(int requiredPrice, int steps = 3) {
        ui::Canvas& canvas = ui::createCanvas(*engine);
        GameObject& c = canvas.gameObject();
        auto& tutorial = c.createChild("Tutorial").addComponent<MainMenuTutorial>();
        for (const char* name : {"topBarBlocker", "tabBlocker", "panelBlocker"}) {
            GameObject& b = ui::createImage(c, name, ui::RectDef::fill()).gameObject();
            // The conditional picks one of three members by name and yields the member itself, so
            // the assignment lands in the tutorial. A name other than the first two falls through
            // to panelBlocker.
            b.setActive(false);
            (std::string(name) == "topBarBlocker" ? tutorial.topBarBlocker
             : std::string(name) == "tabBlocker"  ? tutorial.tabBlocker
                                                  : tutorial.panelBlocker) = b.ref();
        }
        GameObject& indicator = ui::createImage(c, "indicator", {.size = {10, 10}}).gameObject();
        indicator.setActive(false);
        tutorial.indicator = indicator.ref();
        MainMenuTutorial::Level level{
            .Name = "t", .LevelIndex = 0, .RequiredPrice = requiredPrice, .steps = {}};
        GameObject& panel = ui::createElement(c, "Panel", ui::RectDef::fill());
        for (int i = 0; i < steps; ++i) {
            // The index is captured by value, so each button records its own number after the loop
            // has moved on. Buttons sit 300 units apart and are 100 high, so they do not overlap.
            auto& b = ui::createButton(panel, "B" + std::to_string(i),
                                       {.position = {0, 300.0f * i}, .size = {200, 100}},
                                       {.onClick = [this, i] { clicks.push_back(i); }});
            auto& s = c.createChild("S" + std::to_string(i)).addComponent<TutorialStep>();
            s.Name = "Step" + std::to_string(i);
            s.panel = panel.ref();
            s.button = b.gameObject().ref();
            s.nextStepTime = 0.5f;
            level.steps.push_back(refOf(&s));
            buttons.push_back(&b);
        }
        // The level is moved in last, when its steps are complete. No frame runs inside build(),
        // so a test can still change things before its first run().
        tutorial.levels.push_back(std::move(level));
        return tutorial;
    }
    // A step's button carries an EventTrigger while it is the current one, so a missing trigger
    // means the tutorial is elsewhere. A real tap reaches both the button and the trigger, and
    // therefore both are called here.
    void tap(ui::Button& b) {
        auto* trigger = b.gameObject().getComponent<ui::EventTrigger>();
        ASSERT_NE(trigger, nullptr) << b.gameObject().name() << " is not the current step";
        b.onClick.invoke();
        trigger->onPointerClick(ui::PointerEvent{});
    }
    PrefsStore& prefs() { return *engine->system<PrefsStore>(); }
    std::vector<ui::Button*> buttons;
    std::vector<int> clicks;
};

TEST_F(Tutorial, TheCashTopUpGrowsWithEveryStartSinceTheLastFinish) {
    profile->setCash(120);
    MainMenuTutorial& t = build(500);
    run(0.1f);
    // Cash is raised to the required amount, not increased by it: 120 becomes 500. The index of 1
    // counts this start.
    EXPECT_EQ(profile->Cash(), 500);
    EXPECT_EQ(t.GetIndex(), 1);
    EXPECT_FALSE(t.current) << "the first step waits 0.3 s";
    run(0.3f);
    EXPECT_EQ(t.current.get(), t.levels[0].steps[0].get());

    // Interrupted and started again: twice the price.
    profile->setCash(120);
    // This is the second start without a finish, so the target is 2 x 500 = 1000, again reached
    // from 120.
    t.OnStart();
    EXPECT_EQ(profile->Cash(), 1000);
}

TEST_F(Tutorial, StepsFollowTheirTapsAndTheLastOneHidesEverything) {
    MainMenuTutorial& t = build(0);
    run(0.4f);
    EXPECT_TRUE(t.indicator->activeSelf());
    // The indicator is moved under the button it points at, and the tab blocker under that
    // button's parent, next to the button.
    EXPECT_EQ(t.indicator->parent(), &buttons[0]->gameObject());
    EXPECT_EQ(t.tabBlocker->parent(), buttons[0]->gameObject().parent());
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(t.current.get(), t.levels[0].steps[static_cast<size_t>(i)].get()) << i;
        tap(*buttons[static_cast<size_t>(i)]);
        EXPECT_FALSE(t.indicator->activeSelf());
        // At 0.4 s the tapped step is still current, and the further 0.2 s passes its 0.5 s delay,
        // so the next turn of the loop finds the following step.
        run(0.4f);
        EXPECT_EQ(t.current.get(), t.levels[0].steps[static_cast<size_t>(i)].get())
            << "the step's delay is 0.5 s";
        run(0.2f);
    }
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 2})) << "each tap also did what the control does";
    EXPECT_FALSE(t.current);
    for (const Ref<GameObject>& b : {t.topBarBlocker, t.tabBlocker, t.panelBlocker, t.indicator})
        EXPECT_FALSE(b->activeSelf()) << b->name();
    // Finishing returns the start counter to 0, so a later top-up begins from the single price
    // again.
    EXPECT_EQ(t.GetIndex(), 0);
}

TEST_F(Tutorial, PastTheLastTutorialTheEndIsReportedOnce) {
    // The only tutorial built is for level position 0, so a profile at level 5 is past it and no
    // step begins.
    profile->setLevel(5);
    MainMenuTutorial& t = build(0);
    run(0.5f);
    EXPECT_TRUE(t.TutorialEnd());
    EXPECT_FALSE(t.current);
    t.OnStart();
    t.OnStart();
    int ends = 0;
    // The log is read from its beginning and filtered by service, so the same event recorded for
    // another service is not counted. Three starts, one from the first frames and two by hand,
    // must give one line.
    for (const auto& line : engine->system<Services>()->eventLog().read(0))
        if (line.value("name", "") == "Screen_Tutorial_End" && line.value("service", "") == "analytics")
            ++ends;
    EXPECT_EQ(ends, 1);
}

TEST_F(Tutorial, ANewPlayerIsLedFromPlayToTheRace) {
    // Set before openMenu(), so that the tutorial is in place when the menu comes up.
    keepTutorial = true;
    AutomationDriver driver(*engine);
    ui::installUiAutomation(*engine, driver);
    openMenu();
    run(0.5f);
    // Taps go by object path through the driver, which answers whether the control could be
    // reached. A missing "ok" counts as a failure, and the second that follows gives the next step
    // time to begin.
    auto tap = [&](const std::string& name) {
        const nlohmann::json answer = driver.handle({{"cmd", "tap"}, {"path", name}});
        EXPECT_TRUE(answer.value("ok", false)) << name << ": " << answer.dump();
        run(1.0f);
    };
    // Sent directly because a refusal is expected here. The default of true makes an answer
    // without "ok" fail the check.
    const nlohmann::json covered =
        driver.handle({{"cmd", "tap"}, {"path", "MenuCanvas/Main/RightColumn/OnStoreButton"}});
    EXPECT_FALSE(covered.value("ok", true)) << "the tutorial blocks the other controls";
    tap("MenuCanvas/Main/OnPlayButton");
    EXPECT_EQ(UIScreenHandler::Instance->currentScreen, UIScreenHandler::ScreenType::Weapon);
    EXPECT_TRUE(shown("HintRace"));
    EXPECT_EQ(prefs().getInt("CustomIndex"), 1);
}

TEST(TutorialParts, EachSequenceEndsOnItsLastControl) {
    Engine engine;
    auto make = [&](const char* name) { return engine.createObject(name).ref(); };
    GameObject& o = engine.createObject("Race");
    auto& part = o.addComponent<TutorialPart2>();
    part.startIndicator = make("Start");
    part.Aim = make("Aim");
    part.ZoomButtonEffect = make("ZoomFx");
    part.fireButton = make("Fire");
    part.fireButtonEffect = make("FireFx");
    part.InfraredButton = make("Infrared");
    part.InfraredEffect = make("InfraredFx");
    part.touch = make("Touch");
    part.touchEffect = make("TouchFx");
    // Long enough for the sequence to play through to its last control. The start indicator stays
    // on beside the infrared button and its effect, and the other six objects must be off again.
    engine.advance(1.2f);
    EXPECT_TRUE(part.startIndicator->activeSelf());
    EXPECT_TRUE(part.InfraredButton->activeSelf());
    EXPECT_TRUE(part.InfraredEffect->activeSelf());
    for (const Ref<GameObject>& off : {part.Aim, part.ZoomButtonEffect, part.fireButton,
                                       part.fireButtonEffect, part.touch, part.touchEffect})
        EXPECT_FALSE(off->activeSelf()) << off->name();
}

}  // namespace
}  // namespace mr::menutest
