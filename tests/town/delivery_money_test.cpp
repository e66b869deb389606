// The district's money: the printer turns Gold into papers one per interval in layers of ten, the
// carrier stacks one per physics step and from its first hand-over Gold is the carried cash; the
// low-cash and last-papers sounds; the run button's count-down; the free-cash vault.

#include <gtest/gtest.h>

#include "profile/GlobalConstant.h"
#include "tests/town/DeliveryFixture.h"
#include "town/delivery/ArrowController.h"
#include "town/delivery/FreeCashVault.h"
#include "town/delivery/Meta_SoundManager.h"
#include "town/delivery/UserControlEventListner.h"

namespace mr::towntest {
namespace {

// A printer on its own, with its authored defaults: ten slots and a container.
CashPlacer& standalonePrinter(Engine& engine, int oneCashValue) {
    GameObject& root = engine.createObject("PrinterRoot");
    // The printer sets up its run when the root is activated, so the slots, the container and the
    // bill's value are put in place first. Gold must be set before this function is called,
    // because the number of papers comes from it.
    root.setActive(false);
    GameObject& printer = root.createChild("cashPlacer");
    for (int i = 0; i < 10; ++i)
        printer.createChild("Slot" + std::to_string(i)).transform().setPosition({0.5f * i, 0, 0});
    GameObject& tray = root.createChild("popUpPoint");
    auto& placer = printer.addComponent<CashPlacer>();
    placer.popUpPoint = tray.ref();
    placer.oneCashValue = oneCashValue;
    root.setActive(true);
    return placer;
}

// 1050 at 100 a bill gives ten papers, and the last 50 makes none. The first paper comes at once
// and the others a second apart, so there are two at 1.5 seconds and ten at 9.5. At 15 seconds
// there are still ten.
TEST_F(DeliveryTest, GoldIsPrintedOnePaperASecondInLayersOfTen) {
    profile->setGold(1050);
    CashPlacer& printer = standalonePrinter(*engine, 100);
    EXPECT_EQ(printer.loopCounter, 10);
    EXPECT_EQ(printer.cashTime, 1.0f);
    GameObject& tray = *printer.popUpPoint;
    const struct {
        float at;
        size_t bills;
    } rows[] = {{0.5f, 1}, {1.5f, 2}, {9.5f, 10}, {15.0f, 10}};
    float t = 0.0f;
    for (const auto& row : rows) {
        // The rows hold times since the start, so the clock moves by the difference.
        engine->advance(row.at - t);
        t = row.at;
        EXPECT_EQ(tray.childCount(), row.bills) << row.at;
        EXPECT_EQ(profile->Gold(), 1050) << "Gold is untouched until the first hand-over";
    }
    EXPECT_FALSE(printer.IsPrinting);
    EXPECT_EQ(printer.cashInstentiated, 1000);
    // The tenth paper fills the last slot, so the slot index wraps to 0 and the height rises by
    // one layer.
    EXPECT_EQ(printer.PP_Index, 0);
    EXPECT_NEAR(printer.yAxix, 0.1f, 1e-5f);  // the next layer
}

// A bill value of 0 would be a division by zero when the papers are counted; it has to end in a
// count of 0 and an idle printer.
TEST_F(DeliveryTest, ABillOfNothingPrintsNothing) {
    profile->setGold(1050);
    CashPlacer& printer = standalonePrinter(*engine, 0);
    engine->advance(3.0f);
    EXPECT_EQ(printer.loopCounter, 0);
    EXPECT_EQ(printer.popUpPoint->childCount(), 0u);
    EXPECT_FALSE(printer.IsPrinting);
}

// Picking up moves value from the container to the carrier, 1050 into 1000 and 50, and leaves Gold
// alone.
TEST_F(DeliveryTest, TenPickUpsStackPointSixThreeApartAndOneHandOverSetsGold) {
    loadDistrict(1050);
    printAll();
    pickUp(10);
    EXPECT_EQ(carrier().carried(), 10);
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(carrier().papers[static_cast<size_t>(i)]->transform().localPosition().y, 0.63f * i,
                    1e-4f);
    EXPECT_EQ(carrier().totalCash, 1000);
    EXPECT_EQ(carrier().tCash->text, "1000");
    EXPECT_EQ(carrier().cashValue, 50);
    EXPECT_EQ(printer().cashInContainer->text, "50");
    EXPECT_EQ(profile->Gold(), 1050);
    pickUp(3);  // an empty container gives nothing
    EXPECT_EQ(carrier().carried(), 10);
    handOver();
    // Gold becomes the carried 900, not 1050 less 100: the 50 that never became a paper drops out
    // at the first hand-over.
    EXPECT_EQ(profile->Gold(), 900);
    EXPECT_EQ(carrier().carried(), 9);
    EXPECT_EQ(hub().arrowController->target.get(), &current().gameObject());
}

// Loading runs one frame, enough for the printer to start, so these steps in the container come
// during printing and must take nothing.
TEST_F(DeliveryTest, ThePrinterMustBeIdleBeforeThePapersCanBeTaken) {
    loadDistrict(1000);
    ASSERT_TRUE(printer().IsPrinting);
    pickUp(5);
    EXPECT_EQ(carrier().carried(), 0);
}

TEST_F(DeliveryTest, TheLowCashSoundPlaysOnceAVisitAndTheLastPapersSoundSilencesIt) {
    loadDistrict(1100);
    printAll();
    pickUp(11);
    Meta_SoundManager& sounds = *hub().meta_SoundManager;
    AudioSource& source = *sounds.dropSource;
    // Takes the clip and clears it, so a null next time means nothing was played in between, and
    // the same sound played twice would be seen twice.
    auto played = [&]() {
        auto clip = source.clip;
        source.clip = nullptr;
        return clip;
    };
    carrier().onTriggerEnter(*current().myColl);
    EXPECT_EQ(played(), nullptr) << "500 left is more than 300";
    // Carried cash after each paper: 1000, 900, 800, 700 (the sound), 600 (not again).
    const struct {
        int carried;
        bool sound;
    } rows[] = {{1000, false}, {900, false}, {800, false}, {700, true}, {600, false}};
    for (const auto& row : rows) {
        handOver();
        EXPECT_EQ(carrier().totalCash, row.carried);
        EXPECT_EQ(played() == sounds.dropSound, row.sound) << row.carried;
    }
    // Out of the trigger and back in: 0 left of the burgers, the juice bar is current with 800.
    carrier().onTriggerExit(*current().myColl);
    // Leaving clears the mark that the sound was played, so from here on that mark no longer keeps
    // it quiet.
    EXPECT_FALSE(carrier().isDropLess900);
    // The juice bar with 300 left: entering plays the last-papers sound and keeps the other quiet.
    prefs().setFloat("BuildingRemaining_MarketJuice", 300.0f);
    // The building is already loaded and works from its own count, so changing the saved key alone
    // would not reach it.
    current().cashtoAdd = 300.0f;
    carrier().onTriggerEnter(*current().myColl);
    EXPECT_EQ(played(), sounds.dropSoundLast);
    EXPECT_TRUE(carrier().isEnter);
    handOver();
    // Carried cash falls from 600 to 500 here with the mark cleared, so the silence comes from the
    // last-papers state set on entering.
    EXPECT_EQ(played(), nullptr);
}

TEST_F(DeliveryTest, TheRaceButtonShowsAfterAMinuteEvenWithNothingBuilt) {
    loadDistrict(0);
    UserControlEventListner& hud = *hub().userScreen;
    engine->advance(59.0f);
    EXPECT_FALSE(hud.runButton->activeSelf());
    EXPECT_TRUE(hud.isCountingDown);
    engine->advance(1.5f);
    EXPECT_TRUE(hud.runButton->activeSelf());
    EXPECT_FALSE(hud.isCountingDown);
    EXPECT_EQ(hud.GetCurrentTime(), 0.0f);
    hud.ResetCountdown();
    EXPECT_EQ(hud.GetCurrentTime(), 60.0f);
}

TEST_F(DeliveryTest, TheVaultPrintsSixHundredMoreForARewardedInterstitial) {
    // Set before the load so that the vault finds it when it starts. The world resets the
    // constants when it is destroyed, so the next test does not inherit it.
    GlobalConstant::isFreeCashBtn = true;
    loadDistrict(300);
    printAll();
    FreeCashVault& vault = *engine->findObjectOfType<FreeCashVault>();
    Collider& player = *hub().playerReference->getComponent<Collider>();
    // Each queued outcome answers one ad, so it is pushed before the trigger asks for it. A closed
    // ad pays nothing and leaves the vault for another try.
    ads->push(ScriptedRewardedAds::Outcome::Closed);
    vault.onTriggerEnter(player);
    engine->advance(0.2f);
    EXPECT_TRUE(vault.gameObject().activeSelf());
    EXPECT_EQ(profile->Gold(), 300);
    ads->push(ScriptedRewardedAds::Outcome::Granted);
    vault.onTriggerEnter(player);
    engine->advance(0.2f);
    EXPECT_FALSE(vault.gameObject().activeSelf());
    EXPECT_EQ(profile->Gold(), 900);
    // No paper was picked up, so the container still holds its 300 and the new 600 comes on top.
    EXPECT_EQ(carrier().cashValue, 900);
    EXPECT_EQ(printer().cashInContainer->text, "900");
    printAll();
    // Three papers from the first run and six from the vault.
    EXPECT_EQ(printer().popUpPoint->childCount(), 9u);
    EXPECT_EQ(prefs().getString("RewardedAdPlacement", ""), "Free600Cash");
}

}  // namespace
}  // namespace mr::towntest
