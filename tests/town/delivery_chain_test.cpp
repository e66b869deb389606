// The building chain of the delivery district: a paper's share of the fill, the overpayment
// credit, completion with its Cash bonus, the saved chain and its damaged saves, the patch change
// with its camera rig, the inverted lock key, BuildingActivate and CashTrigger.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "tests/town/DeliveryFixture.h"
#include "town/delivery/BuildingActivate.h"
#include "town/delivery/CameraPositionLerping.h"
#include "town/delivery/CashTrigger.h"
#include "town/delivery/MetaCameraFollow.h"
#include "town/delivery/Meta_PatchShifter.h"
#include "town/delivery/MoneyScript.h"
#include "town/delivery/PositionLerper.h"
#include "town/delivery/PrefHandler.h"
#include "town/delivery/UserControlEventListner.h"

namespace mr::towntest {
namespace {

// Papers are handed over from the back, so this is the next one a building will receive. Ten
// carried papers sit at indices 1 to 10 of the stack, which means entry 0 is not one of them; call
// this while carried() is above zero.
MoneyScript& top(CashCollector& c) {
    return *c.papers.back()->getComponent<MoneyScript>();
}

// A building saved paid, by its name.
void savePaid(PrefsStore& prefs, const std::string& name) {
    // A stored 1 reads back as unlocked, although the key's name suggests the opposite.
    prefs.setInt("Building_Lock" + name, 1);
}

// The fill counts papers while the price counts money. At 500 to unlock and 100 a bill, each paper
// adds 100/500 = 0.2 to the fill. The 150 paper in the middle takes the remainder from 400 to 250
// but still moves the fill by one step, from 0.2 to 0.4.
TEST_F(DeliveryTest, EachPaperFillsOneBillsShareWhateverItIsWorth) {
    loadDistrict(1000);
    printAll();
    pickUp(10);
    ASSERT_EQ(carrier().carried(), 10);
    BuildingScript& burgers = current();
    ASSERT_EQ(burgers.valueToUnlock, 500.0f);
    const struct {
        float paper, fill, remaining;
    } rows[] = {{100, 0.2f, 400}, {150, 0.4f, 250}, {100, 0.6f, 150}};
    for (const auto& row : rows) {
        const float before = top(carrier()).cashValue;
        top(carrier()).cashValue = row.paper;
        // The carrier keeps its total apart from the papers' own values, so a paper changed by
        // hand needs the same change here. For the three rows that is 0, +50 and 0.
        carrier().totalCash += static_cast<int>(row.paper - before);  // as a credit would have raised it
        handOver();
        EXPECT_NEAR(burgers.filler->fillAmount, row.fill, 1e-4f) << row.paper;
        EXPECT_EQ(burgers.cashtoAdd, row.remaining) << row.paper;
        EXPECT_EQ(burgers.cashText->text, std::to_string(static_cast<int>(row.remaining)));
    }
    // BuildingName is shared state that chooses whose keys the PrefHandler getters read, so it has
    // to be set before them. The values checked are the ones saved after the third paper.
    PrefHandler::BuildingName = "MarketBurgers";
    EXPECT_NEAR(PrefHandler::BuildingFillAmount(*engine), 0.6f, 1e-4f);
    EXPECT_EQ(PrefHandler::CashRemainingtoUnlocks(*engine), 150.0f);
}

// A 150 paper against the last 100 leaves 50 over. Alone, it has no other paper to credit, so the
// carried cash ends at 0. With six papers the total is 650, drops to 500 with the paper and
// returns to 550 with the credit, which turns a 100 paper into the 150 one expected as the lowest.
TEST_F(DeliveryTest, AnOverpaymentIsCreditedToTheLowestCarriedPaperAndLeavesWithTheLast) {
    const struct {
        int carried;  // papers carried when the 150 paper pays the last 100
        int carriedCash, lowest;
    } rows[] = {{1, 0, 0}, {6, 550, 150}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.carried);
        // The first row leaves the burgers paid and the chain moved on in the saved keys. Without
        // clearing them, the second load would start at the next building.
        for (const char* key : {"Building_LockMarketBurgers", "Building_MarketBurgers", "Building_Index"})
            prefs().deleteKey(key);
        // One bill's worth is left, so a single hand-over both completes the building and overpays
        // it.
        prefs().setFloat("BuildingRemaining_MarketBurgers", 100.0f);
        loadDistrict(1000);
        printAll();
        pickUp(row.carried);
        top(carrier()).cashValue = 150.0f;
        carrier().totalCash += 50;
        handOver();
        EXPECT_FALSE(chain(0).isLock);
        EXPECT_EQ(chain(0).CashRemaining, 50);
        EXPECT_EQ(carrier().totalCash, row.carriedCash);
        // A hand-over writes the carried cash into Gold, so the credit has to be part of that sum
        // or the player would lose it.
        EXPECT_EQ(profile->Gold(), row.carriedCash);
        // A lowest of 0 marks the row that ends with empty hands, where there is no paper value to
        // compare.
        if (row.lowest) {
            EXPECT_EQ(carrier().lowestPaper()->cashValue, row.lowest);
        }
        EXPECT_EQ(carrier().carried(), row.carried - 1);
    }
}

// Index 0 stands for a building with a successor and index 8 for the end of the nine. Each is left
// 100 short, so one paper completes it.
TEST_F(DeliveryTest, APaidBuildingGrantsItsBonusAndOpensTheNextButTheLastGrantsNothing) {
    const struct {
        int index;
        int bonus;
        bool runButton, next;
    } rows[] = {{0, 50, true, true}, {8, 0, false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        const char* names[] = {"MarketBurgers", "MarketJuice", "MarketTacos", "PierIceCream", "PierCocoa",
                               "PierGym",       "HillSkiShop", "HillToilet",  "HillBurgers"};
        // The current building is found by walking the locks from the first one, so the saved
        // index alone would not get there: each earlier building must be stored as paid too.
        for (int i = 0; i < row.index; ++i) savePaid(prefs(), names[i]);
        prefs().setInt("Building_Index", row.index);
        prefs().setFloat(std::string("BuildingRemaining_") + names[row.index], 100.0f);
        // Starting from zero lets the balance, and the text that shows it, be compared with the
        // bonus directly.
        profile->setCash(0);
        loadDistrict(300);
        // If the walk stopped at another building, the paper would go there and the checks below
        // would be about the wrong one.
        ASSERT_EQ(&current(), &chain(row.index));
        printAll();
        pickUp(1);
        handOver();
        EXPECT_FALSE(chain(row.index).isLock);
        EXPECT_TRUE(chain(row.index).myBuildingPrefab->activeSelf());
        EXPECT_EQ(profile->Cash(), row.bonus);
        EXPECT_EQ(profile->IsMetaFisrtBuildDone(), 1);
        EXPECT_EQ(hub().userScreen->runButton->activeSelf(), row.runButton);
        EXPECT_EQ(hub().userScreen->GemText->text, std::to_string(row.bonus));
        if (row.next) {
            EXPECT_EQ(&current(), &chain(row.index + 1));
            EXPECT_TRUE(chain(row.index + 1).gameObject().activeInHierarchy());
            // The new index is saved at completion, so a restart right after it already finds the
            // next building.
            EXPECT_EQ(prefs().getInt("Building_Index"), row.index + 1);
        }
    }
}

// The sums run through two loads: 900 gives nine papers, five pay the burgers' 500, two bring the
// juice bar from 800 to 600, and two are still carried, worth 200.
TEST_F(DeliveryTest, ARestartFindsTheChainWhereItWas) {
    loadDistrict(900);
    printAll();
    pickUp(9);
    for (int i = 0; i < 5; ++i) handOver();  // the burgers (500) are paid
    ASSERT_FALSE(chain(0).isLock);
    // Into the juice bar's trigger (the next building takes papers once entered), two papers.
    carrier().onTriggerEnter(*current().myColl);
    handOver();
    handOver();
    EXPECT_EQ(chain(1).cashtoAdd, 600.0f);

    // loadDistrict overwrites Gold, so it is handed the profile's own value to leave the saved 200
    // as it is.
    loadDistrict(profile->Gold());
    EXPECT_TRUE(chain(0).myBuildingPrefab->activeSelf());
    EXPECT_FALSE(chain(0).panel->activeSelf());
    EXPECT_EQ(&current(), &chain(1));
    EXPECT_TRUE(chain(1).isLock);
    EXPECT_EQ(chain(1).cashtoAdd, 600.0f);
    // Two bills of 100 against 800 restore a quarter of the fill.
    EXPECT_NEAR(chain(1).filler->fillAmount, 2 * 100.0f / 800.0f, 1e-4f);
    // The building after the current one stays hidden until the juice bar is paid.
    EXPECT_FALSE(chain(2).gameObject().activeSelf());
    EXPECT_EQ(profile->Gold(), 200);  // the carried cash the district was left with
}

// A key that is absent and a stored 0 both read as locked, so a new profile starts with each
// building locked. Values other than 1 count as unlocked as well, as the row with 2 shows. The
// setter writes 0 for locked and 1 for unlocked.
TEST_F(DeliveryTest, TheLockKeyIsStoredTheOtherWayRound) {
    const struct {
        bool present;
        int stored;
        bool locked;
    } rows[] = {{false, 0, true}, {true, 0, true}, {true, 1, false}, {true, 2, false}};
    for (const auto& row : rows) {
        PrefHandler::BuildingName = "Probe";
        prefs().deleteKey("Building_LockProbe");
        if (row.present) prefs().setInt("Building_LockProbe", row.stored);
        EXPECT_EQ(PrefHandler::IsBuildinglock(*engine), row.locked) << row.present << " " << row.stored;
    }
    PrefHandler::setIsBuildinglock(*engine, true);
    EXPECT_EQ(prefs().getInt("Building_LockProbe"), 0);
    PrefHandler::setIsBuildinglock(*engine, false);
    EXPECT_EQ(prefs().getInt("Building_LockProbe"), 1);
    // With no patch saved the answer is -1, which keeps "none done" apart from patch 0.
    EXPECT_EQ(PrefHandler::PatchCompleted(*engine), -1);
}

// An index outside 0 to 8 is pulled to the nearest end: 99 becomes 8 and -5 becomes 0. The patch
// goes the same way within -1 to 1. A remainder that cannot belong to a locked building (0, -250
// or 1e9 for the burgers) is replaced by the full price of 500.
TEST_F(DeliveryTest, ADamagedSaveIsPulledIntoTheChain) {
    const struct {
        int index, patch;
        float remaining;
        int current, patchesDone;
        float cashtoAdd;
    } rows[] = {{99, 7, 0, 8, 1, 5000}, {-5, -9, -250, 0, -1, 500}, {0, 0, 1e9f, 0, 0, 500}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.index);
        prefs().setInt("Building_Index", row.index);
        prefs().setInt("Patch", row.patch);
        prefs().setFloat("BuildingRemaining_MarketBurgers", row.remaining);
        prefs().setFloat("BuildingRemaining_HillBurgers", row.remaining);
        loadDistrict(500);
        const BuildingManager& manager = *hub().buildingManager;
        // The manager's index and the current building are separate: in the first row the index is
        // 8 while the locks still lead to the burgers.
        EXPECT_EQ(manager.currentIndex(), row.current);
        EXPECT_EQ(hub().meta_PatchShifter->patchesDone(), row.patchesDone);
        // The cascade from the first building stops at the first locked one, the burgers.
        EXPECT_EQ(&current(), &chain(0));
        EXPECT_EQ(chain(0).cashtoAdd, 500.0f);
        EXPECT_EQ(chain(8).cashtoAdd, 0.0f);  // never activated
        // The district must also keep running on the corrected values, not just load with them.
        engine->advance(0.5f);
    }
}

// The first patch is buildings 0 to 2. The first two are saved as paid and the tacos lack one
// bill, so a single hand-over finishes the patch.
TEST_F(DeliveryTest, TheLastBuildingOfAPatchMovesThePlayerAndTheCameraTwoSecondsLater) {
    for (const char* name : {"MarketBurgers", "MarketJuice"}) savePaid(prefs(), name);
    prefs().setInt("Building_Index", 2);
    prefs().setFloat("BuildingRemaining_MarketTacos", 100.0f);
    loadDistrict(100);
    printAll();
    pickUp(1);
    handOver();
    ASSERT_FALSE(chain(2).isLock);
    EXPECT_TRUE(hub().userScreen->runButton->activeSelf());
    // handOver has already run up to 0.05 seconds past the payment, so 1.7 more stays short of the
    // two-second delay and the next 0.3 goes over it.
    engine->advance(1.7f);
    // The -1 default tells a key that was never written from patch 0, which is the value expected
    // after the move.
    EXPECT_EQ(prefs().getInt("Patch", -1), -1);
    EXPECT_TRUE(hub().playerCamera->gameObject().activeSelf());
    engine->advance(0.3f);
    EXPECT_EQ(prefs().getInt("Patch", -1), 0);
    EXPECT_FALSE(hub().playerCamera->gameObject().activeSelf());
    CameraPositionLerping& rig = *hub().actionCamLerp;
    EXPECT_TRUE(rig.gameObject().activeSelf());
    // The player's camera is off by now, so the rig's camera has to be the one that renders.
    EXPECT_EQ(Camera::main(*engine), rig.getComponent<Camera>());
    // The player is put at the place authored for building 3, the first of the next patch.
    EXPECT_NEAR(glm::distance(hub().playerReference->transform().position(),
                              chain(3).playerPosition->transform().position()),
                0.0f, 1e-3f);
    EXPECT_TRUE(hub().meta_PatchShifter->patchToOn[0]->activeSelf());
    EXPECT_FALSE(hub().meta_PatchShifter->patchToOn[1]->activeSelf());
    // The rig glides to its end and gives the view back.
    for (int i = 0; i < 600 && rig.gameObject().activeSelf(); ++i) engine->tick(1.0f / 60.0f);
    EXPECT_FALSE(rig.gameObject().activeSelf());
    EXPECT_TRUE(hub().playerCamera->gameObject().activeSelf());
    EXPECT_LT(glm::distance(rig.transform().position(), rig.endPos->transform().position()), 0.1f);
    // A later visit shows the areas reached before.
    loadDistrict(0);
    // The area comes back from the saved patch, with no payment and no camera move in this visit.
    EXPECT_TRUE(hub().meta_PatchShifter->patchToOn[0]->activeSelf());
    EXPECT_EQ(&current(), &chain(3));
}

// One activation is not enough even when the first building is already saved as paid: the second
// building appears on the next activation. With the first unpaid, a second activation changes
// nothing.
TEST_F(DeliveryTest, APairShowsItsSecondBuildingOnceTheFirstWasFoundPaid) {
    const struct {
        bool savedPaid;
        int activation;
        bool secondShown;
    } rows[] = {{false, 1, false}, {false, 2, false}, {true, 1, false}, {true, 2, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.savedPaid << " " << row.activation);
        // The rows share one save, so each starts without the key and writes it only if it needs
        // it.
        prefs().deleteKey("Building_LockPairA");
        if (row.savedPaid) savePaid(prefs(), "PairA");
        GameObject& a = engine->createObject("PairA");
        GameObject& b = engine->createObject("PairB");
        // Both buildings start hidden, so whatever is shown afterwards was shown by the pair.
        a.setActive(false);
        b.setActive(false);
        auto& first = a.addComponent<BuildingScript>();
        b.addComponent<BuildingScript>();
        GameObject& pair = engine->createObject("Pair");
        // The pair stays inactive until its list is filled, so its first activation already sees
        // both buildings.
        pair.setActive(false);
        auto& activate = pair.addComponent<BuildingActivate>();
        activate.myChildBuilding = {refOf(&first), refOf(b.getComponent<BuildingScript>())};
        // Each round switches the pair off and on, which is one activation; in the first round
        // switching off changes nothing.
        for (int i = 0; i < row.activation; ++i) {
            pair.setActive(false);
            pair.setActive(true);
        }
        EXPECT_TRUE(a.activeSelf());
        EXPECT_EQ(b.activeSelf(), row.secondShown);
    }
}

// The flag on the paper decides. A tagged paper still in hand leaves the 500 as it is and stays
// visible; a handed-over one brings it to 400 and is hidden. The rows share the building, so the
// refused paper must come first.
TEST_F(DeliveryTest, ACashTriggerTakesOnlyHandedOverPapers) {
    loadDistrict(200);
    GameObject& drop = engine->createObject("CashTrigger");
    auto& trigger = drop.addComponent<CashTrigger>();
    trigger.myBuildingScript = refOf(&current());
    const struct {
        bool handedOver;
        float remaining;
    } rows[] = {{false, 500}, {true, 400}};
    for (const auto& row : rows) {
        GameObject& bill = engine->createObject("paper");
        bill.setTag("cash");
        auto& money = bill.addComponent<MoneyScript>();
        money.cashValue = 100;
        money.cashOutofHand = row.handedOver;
        auto& box = bill.addComponent<BoxCollider>();
        // The callback is called directly, so the result does not depend on the physics finding an
        // overlap.
        trigger.onTriggerEnter(box);
        EXPECT_EQ(current().cashtoAdd, row.remaining);
        EXPECT_EQ(bill.activeSelf(), !row.handedOver);
    }
}

TEST_F(DeliveryTest, APaidBuildingWithAGlideTargetGlidesTheCharacterThereThreeSecondsLater) {
    prefs().setFloat("BuildingRemaining_MarketBurgers", 100.0f);
    loadDistrict(100);
    printAll();
    pickUp(1);
    handOver();
    ASSERT_FALSE(chain(0).isLock);
    PositionLerper& glide = *hub().positionLerper;
    // With the 0.05 seconds handOver may have used, this is at most 2.85 seconds after the
    // payment; the next step takes it past 3.
    engine->advance(2.8f);
    EXPECT_FALSE(glide.doLerp);
    engine->advance(0.3f);
    EXPECT_TRUE(glide.doLerp);
    EXPECT_EQ(glide.positionToLerp.get(), chain(0).positionToLerp.get());
    // The loop ends with the glide and gives up after ten seconds, so a glide that never finishes
    // fails the check below instead of hanging the run.
    for (int i = 0; i < 600 && glide.doLerp; ++i) engine->tick(1.0f / 60.0f);
    EXPECT_FALSE(glide.doLerp);
    EXPECT_LT(glm::distance(hub().playerReference->transform().position(),
                            chain(0).positionToLerp->transform().position()),
              0.6f);
}

}  // namespace
}  // namespace mr::towntest
