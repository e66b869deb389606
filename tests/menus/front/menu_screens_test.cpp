// The screen handler: the first frame's top bar, screen switches and fades, the back table, the
// shape upgrades (gold never below zero), settings, mode selection and the rewarded offers.

#include <gtest/gtest.h>

#include <limits>

#include "menus/DialogBox.h"
#include "menus/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/services/EventLog.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/menus/front/MenuFixture.h"

namespace mr::menutest {
namespace {

using Type = UIScreenHandler::ScreenType;

// Counts the log lines whose name is exactly "Screen_" plus the given name; a line without a name
// reads as "" and cannot match. The count covers what was logged before the call too, so a test
// for "nothing new" has to take it before and after.
int screenEvents(Engine& engine, const std::string& name) {
    int n = 0;
    for (const auto& line : engine.system<Services>()->eventLog().read(0))
        if (line.value("name", "") == "Screen_" + name) ++n;
    return n;
}

TEST_F(MenuTest, AFreshProfileShowsAnEmptyPurseRankOneAndNineTenthsEnergy) {
    UIScreenHandler& h = openMenu();
    run(2.0f);  // the bars fill at half a bar per second
    EXPECT_EQ(text(h.cashText), "0");
    EXPECT_EQ(text(h.goldText), "0");
    EXPECT_EQ(text(h.rankText), "1");
    // The label pads the experience to two digits, while the bar takes the plain ratio, 2/224 or
    // about 0.009, which is why its check needs a tolerance as tight as 1e-6.
    EXPECT_EQ(text(h.xpsText), "XPS :02/224");
    EXPECT_FLOAT_EQ(h.energyProgress->fillAmount, 0.9f);
    EXPECT_NEAR(h.xpsProgress->fillAmount, 2.0f / 224.0f, 1e-6f);
    EXPECT_EQ(h.currentScreen, Type::Main);
    EXPECT_FALSE(shown("ShapeUpgrades"));
    EXPECT_FALSE(shown("MetaButton"));
    EXPECT_TRUE(shown("Rank"));
    EXPECT_FALSE(shown("backBtn"));
}

TEST_F(MenuTest, ABarRisesAtHalfABarPerSecondAndFallsInOneFrame) {
    UIScreenHandler& h = openMenu();
    // Lets the bar settle at 0.9 first, so the climb measured below has a known start.
    run(2.0f);
    profile->setEnergy(10);
    h.UpdateEeconomy(4);
    // 0.1 s at half a bar per second adds 0.05 to 0.9. The tolerance of 0.02 leaves room for a
    // frame more or less, since one frame at 60 per second moves the bar by about 0.008.
    run(0.1f);
    EXPECT_NEAR(h.energyProgress->fillAmount, 0.95f, 0.02f);
    // The 0.3 s run so far would carry the bar to 1.05, so this also checks that it stops at its
    // target.
    run(0.2f);
    EXPECT_FLOAT_EQ(h.energyProgress->fillAmount, 1.0f);
    profile->setEnergy(2);
    h.UpdateEeconomy(4);
    // One tick only: at the rising speed, going from 1.0 to 0.2 would take 1.6 s, so reaching 0.2
    // here shows that a fall is not animated.
    engine->tick(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(h.energyProgress->fillAmount, 0.2f);
}

TEST_F(MenuTest, ASwitchFadesInAThirdOfASecondAndRemembersThePreviousScreen) {
    UIScreenHandler& h = openMenu();
    // Opening the menu may already have logged this screen, so the check compares with a count
    // taken beforehand instead of with zero.
    const int mainEvents = screenEvents(*engine, "Main");
    h.SetScreen(Type::Main);
    EXPECT_EQ(screenEvents(*engine, "Main"), mainEvents) << "no event for the current screen";

    h.SetScreen(Type::Settings);
    EXPECT_EQ(h.prevScreen, Type::Main);
    EXPECT_GT(screenEvents(*engine, "Settings"), 0);
    // Half of the third of a second: both screens are at about 0.5, one coming in while the other
    // goes out, and the old one must stay active to be drawn fading.
    run(1.0f / 6.0f);
    auto* settings = find("Settings")->getComponent<ui::CanvasGroup>();
    auto* main = find("Main")->getComponent<ui::CanvasGroup>();
    EXPECT_NEAR(settings->alpha, 0.5f, 0.1f);
    EXPECT_NEAR(main->alpha, 0.5f, 0.1f);
    EXPECT_TRUE(main->gameObject().activeSelf());
    // Together with the sixth above this makes about 0.42 s, past the end of the fade.
    run(0.25f);
    EXPECT_FLOAT_EQ(settings->alpha, 1.0f);
    EXPECT_FALSE(main->gameObject().activeSelf()) << "a faded-out screen deactivates itself";
    EXPECT_TRUE(shown("backBtn"));
}

TEST_F(MenuTest, BackFollowsTheTableAndTheStoreReturnsWhereItCameFrom) {
    UIScreenHandler& h = openMenu();
    struct Case {
        Type from;
        Type expected;
    };
    // Fixed targets, whatever screen was shown before. Level is the odd one: it steps back to
    // Mode, not to Main.
    const Case cases[] = {{Type::Main, Type::Exit},     {Type::Exit, Type::Main},
                          {Type::Mode, Type::Main},     {Type::Weapon, Type::Main},
                          {Type::Settings, Type::Main}, {Type::WeaponStore, Type::Main},
                          {Type::Level, Type::Mode},    {Type::Purchase, Type::Main}};
    for (const Case& c : cases) {
        h.SetScreen(c.from);
        h.OnBackButton();
        EXPECT_EQ(h.currentScreen, c.expected) << UIScreenHandler::screenName(c.from);
    }
    // Store is left out of the table because its target depends on the way in: opened from
    // WeaponStore, it must go back there and not to Main.
    h.SetScreen(Type::WeaponStore);
    h.SetScreen(Type::Store);
    h.OnBackButton();
    EXPECT_EQ(h.currentScreen, Type::WeaponStore);
}

TEST_F(MenuTest, EscapeIsTheBackKey) {
    UIScreenHandler& h = openMenu();
    // Press and release get a frame each, and the result is checked after both. One press must
    // count as one step back: a second would take Exit to Main again.
    engine->input().keyDown(Key::Escape);
    engine->tick(1.0f / 60.0f);
    engine->input().keyUp(Key::Escape);
    engine->tick(1.0f / 60.0f);
    EXPECT_EQ(h.currentScreen, Type::Exit);
}

TEST_F(MenuTest, ShapeUpgradesCostGoldByLevelAndNeverDriveGoldBelowZero) {
    UIScreenHandler& h = openMenu();
    profile->setDamagelvl(3);
    // The damage price is 200 times the current level: 600 at level 3 leaves 100 of the 700, and
    // the row then asks 800 for level 4.
    profile->setGold(700);
    h.OnClickDamageUpgrade(false);
    EXPECT_EQ(profile->Gold(), 100);
    EXPECT_EQ(profile->Damagelvl(), 4);
    EXPECT_EQ(text(h.DamageNextLvl), "4");
    EXPECT_EQ(text(h.DamageReqCoins), "800");
    EXPECT_TRUE(h.DamageWatchAd->activeSelf());
    EXPECT_NEAR(h.DamagefillBar->fillAmount, 4.0f / 30.0f, 1e-6f);

    // Short of the price: refused, and the row's watch-ad offer stays up.
    h.OnClickDamageUpgrade(false);
    EXPECT_EQ(profile->Gold(), 100);
    EXPECT_EQ(profile->Damagelvl(), 4);
    EXPECT_TRUE(h.DamageWatchAd->activeSelf());

    // The outcome is queued before the click that uses it. With true the upgrade is paid by the
    // ad, so the level rises and the 100 gold stays.
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    h.OnClickZoomUpgrade(true);
    EXPECT_EQ(profile->Gold(), 100);
    EXPECT_EQ(profile->Zoomlvl(), 2);
    EXPECT_EQ(text(h.ZoomReqCoins), "300");
    // An ad closed early gives nothing: the level stays at 1, though the request itself is still
    // recorded.
    ads->push(ScriptedRewardedAds::Outcome::Closed);
    h.OnClickPlaneUpgrade(true);
    EXPECT_EQ(profile->Planelvl(), 1);
    EXPECT_EQ(ads->requests().back(), "OnShape3Upgrade");

    // Exactly the price of level 1: having just enough must be accepted and leave zero.
    profile->setGold(150);
    h.OnClickPlaneUpgrade(false);
    EXPECT_EQ(profile->Gold(), 0);
    EXPECT_EQ(profile->Planelvl(), 2);
    EXPECT_EQ(text(h.goldText), "0");
}

TEST_F(MenuTest, SettingsToggleAndQualityCyclesBackToHigh) {
    UIScreenHandler& h = openMenu();
    profile->setQuality(2);
    // With false the handler only shows the stored value; with true it moves on first. The stored
    // numbers run 0 HIGH, 1 MEDIUM, 2 LOW, so stepping on from 2 wraps to 0.
    h.OnQualityButton(false);
    EXPECT_EQ(text(h.qualityText), "LOW");
    h.OnQualityButton(true);
    EXPECT_EQ(text(h.qualityText), "HIGH");
    EXPECT_EQ(profile->Quality(), 0);
    h.OnQualityButton(true);
    EXPECT_EQ(text(h.qualityText), "MEDIUM");
    EXPECT_EQ(h.qualityText->color, glm::vec4(0, 0, 1, 1));

    // The starting value is read, not assumed, so the expected text and colour follow from
    // whichever way the toggle went.
    const bool music = profile->Music();
    h.OnMusicButton(true);
    EXPECT_EQ(profile->Music(), !music);
    EXPECT_EQ(text(h.musicText), music ? "OFF" : "ON");
    EXPECT_EQ(h.musicText->color, music ? glm::vec4(1, 0, 0, 1) : glm::vec4(0, 0, 0, 1));
    h.OnSoundButton(false);
    EXPECT_EQ(text(h.soundText), profile->SoundEffect() ? "ON" : "OFF");
}

TEST_F(MenuTest, PickingAModeOpensItsLevelsAndScalesTheButtons) {
    UIScreenHandler& h = openMenu();
    h.OnModeClick(1);
    EXPECT_EQ(profile->SelectedMode, 1);
    EXPECT_EQ(profile->SelectedLevel(), profile->UnlockLevel());
    EXPECT_EQ(h.currentScreen, Type::Level);
    // Guards the indexing below, which would run past the list if fewer than two modes were set
    // up.
    ASSERT_GE(h.Modes.size(), 2u);
    EXPECT_EQ(h.Modes[1]->transform().localScale(), glm::vec3(0.9f));
    EXPECT_EQ(h.Modes[0]->transform().localScale(), glm::vec3(0.8f));
    EXPECT_TRUE(h.Modes[1]->child(0)->activeSelf());
    EXPECT_FALSE(h.Modes[0]->child(0)->activeSelf());
}

TEST_F(MenuTest, AFreeGrantOnAFullWalletStopsAtTheLimit) {
    UIScreenHandler& h = openMenu();
    constexpr int kMax = std::numeric_limits<int>::max();
    profile->setCash(kMax);
    // One below the limit, so the grant has to be cut to fit; a plain int addition would overflow.
    profile->setGold(kMax - 1);
    profile->setXps(kMax);  // ranks up at once; the ad's experience comes on top of what is left
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    h.OnFreeCash();
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    h.OnFreeGold();
    EXPECT_EQ(profile->Cash(), kMax);
    EXPECT_EQ(profile->Gold(), kMax);
    EXPECT_GE(profile->Xps(), 0);
    EXPECT_GE(profile->Rank(), 0);
}

TEST_F(MenuTest, RewardedOffersPayAndTheLastDialogWins) {
    UIScreenHandler& h = openMenu();
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    h.OnFreeCash();
    EXPECT_EQ(profile->Cash(), 1000);
    EXPECT_EQ(text(h.cashText), "1,000");
    DialogBox& box = *h.GetDialogBox;
    EXPECT_TRUE(box.gameObject().activeSelf());
    EXPECT_EQ(text(box.Msg), "You Got <color=\"green\">1000</color> Cash");
    EXPECT_EQ(box.Icon->sprite, box.cashIcon) << "cash shows the cash picture; the coins are gold";

    // Two messages in one step: only the second is seen.
    profile->ShowDialog("First", "one", "OK");
    profile->ShowDialog("Second", "two", "OK");
    EXPECT_EQ(text(box.Title), "Second");

    ads->push(ScriptedRewardedAds::Outcome::Closed);
    h.OnFreeGold();
    EXPECT_EQ(profile->Gold(), 0);

    // Levels count from zero but are shown from one: with 4 unlocked, the next is 5, which the
    // player reads as number 6.
    profile->setUnlockLevel(4);
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    h.OnWatchVideoUnlockNextLevel();
    EXPECT_EQ(text(box.Msg), "Level Number <color=\"green\">6</color> Is Unlocked");
    EXPECT_EQ(box.Icon->sprite, box.LevelsIcon);
    EXPECT_EQ(h.currentScreen, Type::Level);
}

TEST_F(MenuTest, TheDialogClosesThroughItsAnimationAndCallsBackOnce) {
    UIScreenHandler& h = openMenu();
    int calls = 0;
    bool value = false;
    profile->ShowDialog("T", "M", "OK", [&](bool v) {
        ++calls;
        value = v;
    });
    DialogBox& box = *h.GetDialogBox;
    // The callback has run by the time this returns, before the closing clip ends, so code in it
    // can find the dialog still active.
    box.OnButtonCall(true);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(value);
    EXPECT_TRUE(box.gameObject().activeSelf()) << "visible while the closing clip plays";
    run(0.4f);
    EXPECT_FALSE(box.gameObject().activeSelf());
}

TEST_F(MenuTest, OnlyHttpsPagesOpen) {
    UIScreenHandler& h = openMenu();
    h.OnPrivacyPolicyButton();
    h.OnRateUsClick();
    const auto& opened = UrlOpener::of(*engine).opened;
    // Stops the test here if a page was refused, since the lines below index both entries.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_NE(opened[1].find("/store/apps/details?id="), std::string::npos);
    // Besides the wrong schemes, these cover an address with no host, with and without a path, and
    // a space or a line break inside it.
    for (const char* bad : {"http://example.com", "file:///etc/passwd", "https://", "https://a b",
                            "javascript:x", "https:///x", "https://x\n"})
        EXPECT_FALSE(UrlOpener::isSafeUrl(bad)) << bad;
    EXPECT_TRUE(UrlOpener::isSafeUrl("https://example.com/privacy"));
}

TEST_F(MenuTest, CanvasPositionsCountFromTheCanvasCentre) {
    UIScreenHandler& h = openMenu();
    Camera* camera = Camera::main(*engine);
    ASSERT_NE(camera, nullptr);
    // A point on the camera's line of sight lands in the middle of the view wherever the camera
    // stands, so the test does not depend on its placement.
    const glm::vec3 ahead = camera->transform().position() + camera->transform().forward() * 5.0f;
    const glm::vec2 centre = h.GetCanvasPositoin(ahead);
    EXPECT_NEAR(centre.x, 0.0f, 0.5f);
    EXPECT_NEAR(centre.y, 0.0f, 0.5f);
    const glm::vec2 right = h.GetCanvasPositoin(ahead + camera->transform().right());
    EXPECT_GT(right.x, 50.0f);
}

TEST_F(MenuTest, QuitAsksFirst) {
    UIScreenHandler& h = openMenu();
    h.OnExitButton();
    EXPECT_EQ(h.currentScreen, Type::Exit);
    EXPECT_FALSE(engine->quitRequested());
    // Only the confirmation raises the quit request; opening the Exit screen must leave it unset.
    h.OnExitButtonYes();
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace mr::menutest
