// Worker buildings and customers: the stack's layout, the store across restarts and damaged saves,
// the call order under BuildingLimit, gym stay points, and the seeded waypoint walk.

#include <gtest/gtest.h>

#include "tests/town/TownFixture.h"
#include "town/BuildingMaker.h"
#include "town/BuildingWorker.h"
#include "town/Customer.h"
#include "town/WayPoints.h"

namespace mr::towntest {
namespace {

// Shared helpers for worker tests. Call finish before loadTown, since a pad decides from the save,
// as it starts, whether its building is shown.
class Workers : public TownTest {
protected:
    BuildingWorker& worker(int index) {
        for (BuildingWorker* w : engine->findObjectsOfType<BuildingWorker>(true))
            if (w->index == index) return *w;
        throw std::runtime_error("no worker");
    }
    // Saves the full price as the amount already paid, which makes BuildingMaker::start treat the
    // pad as finished. The cast drops fractions, so pass whole prices.
    void finish(int index, float price) {
        prefs().setInt("BuidingAmountSpent" + std::to_string(index), static_cast<int>(price));
    }
};

// A layer is four by four, filled along x first. Piece 6 lies at x step 6 % 4 = 2 and z step 6 / 4
// = 1, and piece 16 starts the next layer over piece 0.
TEST_F(Workers, SeventeenUnitsAreAFullLayerAndOnePieceOneUnitHigherAtTheCorner) {
    finish(0, 1000);
    prefs().setInt("CashBuildingHolds0", 17);
    loadTown();
    BuildingWorker& w = worker(0);
    ASSERT_EQ(w.cashToInstantiate, 17);
    GameObject& place = *w.CashHoldingPlace;
    ASSERT_EQ(place.childCount(), 17u);
    for (int i = 0; i < 16; ++i) {
        const glm::vec3 p = place.child(static_cast<size_t>(i))->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, w.spacingX * static_cast<float>(i % 4) + w.currentRowOffset) << i;
        // Despite its name, spacingY runs along z here; height comes from currentHeightOffset plus
        // one unit per full layer.
        EXPECT_FLOAT_EQ(p.z, w.spacingY * static_cast<float>(i / 4) + w.currentColumnOffset) << i;
        EXPECT_FLOAT_EQ(p.y, w.currentHeightOffset) << i;
    }
    const glm::vec3 top = place.child(16)->transform().localPosition();
    EXPECT_FLOAT_EQ(top.x, w.currentRowOffset);
    EXPECT_FLOAT_EQ(top.z, w.currentColumnOffset);
    EXPECT_FLOAT_EQ(top.y, w.currentHeightOffset + 1.0f);
}

// Two limits apply separately. The store is clamped to 0..99999, while the pieces shown stop at
// 64, which is four layers of 16, so 65 units are kept but only 64 are drawn.
TEST_F(Workers, TheStoreComesBackFromTheSaveAndDamagedValuesAreClampedWithTheStackCapped) {
    struct Case {
        int stored;
        int store;
        int pieces;
    };
    const Case cases[] = {{0, 0, 0},    {5, 5, 5},   {64, 64, 64},
                          {65, 65, 64}, {-40, 0, 0}, {2000000000, 99999, 64}};
    for (const Case& c : cases) {
        finish(0, 1000);
        prefs().setInt("CashBuildingHolds0", c.stored);
        loadTown();
        BuildingWorker& w = worker(0);
        EXPECT_EQ(w.CashBuildingHolds, c.store) << c.stored;
        EXPECT_EQ(w.piecesShown(), c.pieces) << c.stored;
        EXPECT_EQ(w.cashToInstantiate, c.pieces) << c.stored;
    }
}

// The save is read right after the calls without a tick, so AddBuildingCash has to write it
// itself. Taking 5 from a store of 2 gives 0, not -3.
TEST_F(Workers, ServedCustomersFillTheStoreAndTheSaveAtOnce) {
    finish(0, 1000);
    loadTown();
    BuildingWorker& w = worker(0);
    w.AddBuildingCash(1);
    w.AddBuildingCash(1);
    EXPECT_EQ(prefs().getInt("CashBuildingHolds0"), 2);
    EXPECT_EQ(w.piecesShown(), 2);
    w.AddBuildingCash(-5);
    EXPECT_EQ(w.CashBuildingHolds, 0) << "a store never goes below nothing";
}

// With a limit of 2, customer n may be called only once customer n - 2 is done, and each update
// calls one customer at most. A free place alone is not enough.
TEST_F(Workers, WithALimitOfTwoTheOldestCallMustFinishBeforeTheNextCustomerIsCalled) {
    finish(0, 1000);
    loadTown();
    BuildingWorker& w = worker(0);
    // Five customers standing still, so the test decides who finishes.
    std::vector<Customer*> people;
    for (size_t i = 0; i < 3; ++i) people.push_back(w.People[i].get());
    for (Customer* c : people) {
        c->setEnabled(false);
        // Loading may already have called some customers, so the flags are cleared, and the index
        // is reset below, to start from a known state.
        c->IsCalledTowardsBuilding = false;
    }
    // Two more distinct customers: copies of the object would share one component.
    for (int i = 0; i < 2; ++i) {
        GameObject& o = w.gameObject().createChild("Extra" + std::to_string(i));
        auto& c = o.addComponent<Customer>();
        c.setEnabled(false);
        // Both lists grow in the same order, so the positions reported by called() are the ones
        // the worker goes by.
        w.People.push_back(refOf(&c));
        people.push_back(&c);
    }
    w.BuildingLimit = 2;
    w.CurrentCustomerIndex = 0;
    w.CallCustomer();
    w.CallCustomer();
    auto called = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < people.size(); ++i)
            if (people[i]->IsCalledTowardsBuilding) out.push_back(static_cast<int>(i));
        return out;
    };
    EXPECT_EQ(called(), (std::vector<int>{0, 1}));
    w.update();
    EXPECT_EQ(called(), (std::vector<int>{0, 1}));
    people[1]->IsCalledTowardsBuilding = false;  // the younger one finishes first
    w.update();
    EXPECT_EQ(called(), (std::vector<int>{0})) << "customer 2 waits for customer 0";
    people[0]->IsCalledTowardsBuilding = false;
    w.update();
    EXPECT_EQ(called(), (std::vector<int>{2}));
    w.update();
    // Customer 3 depends on customer 1, who finished earlier, so no further change is needed.
    // Customer 4 then has to wait for customer 2, which is why the next update calls nobody.
    EXPECT_EQ(called(), (std::vector<int>{2, 3})) << "customer 1 was done, so 3 follows at once";
    w.update();
    EXPECT_EQ(called(), (std::vector<int>{2, 3}));
}

// Four customers share three stay points, so customer 3 wraps round to point 3 % 3 = 0 and stands
// where customer 0 does.
TEST_F(Workers, GymCustomersShareStayPointsModuloTheirCount) {
    finish(2, 3000);
    loadTown();
    BuildingWorker& gym = worker(2);
    ASSERT_TRUE(gym.IsGym);
    ASSERT_EQ(gym.People.size(), 4u);
    Customer& first = *gym.People[0];
    ASSERT_EQ(first.BuildingBuyPoint.size(), 3u);
    gym.BuildingLimit = 4;
    gym.CurrentCustomerIndex = 2;  // customers 0 and 1 were called at the start
    gym.CallCustomer();
    gym.CallCustomer();
    // A wait of 1000 s outlasts the 25 s run, so customers who have arrived are still at their
    // points when the distances are measured.
    for (auto& c : gym.People) c->BuildingBuyPointWaitLimit = 1000.0f;  // they stay once there
    run(25.0f);
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec3 stay = gym.People[i]->BuildingBuyPoint[i % 3]->transform().position();
        glm::vec3 d = gym.People[i]->transform().position() - stay;
        // Only the distance on the ground counts; a difference in height between customer and
        // point is ignored.
        d.y = 0;
        EXPECT_LT(glm::length(d), 0.5f) << "customer " << i;
        EXPECT_TRUE(gym.People[i]->anim->getBool("HandPick")) << "customer " << i;
    }
}

TEST_F(Workers, AToiletClosesItsDoorWhileServingAndHidesItsCustomer) {
    finish(1, 1800);
    loadTown();
    BuildingWorker& toilet = worker(1);
    ASSERT_TRUE(toilet.IsToilet);
    bool closedSeen = false, hiddenSeen = false, openedAfter = false;
    const int before = toilet.CashBuildingHolds;
    // Stops at the first sale or after 60 * 40 = 2400 frames, which is 40 s of play, so a toilet
    // that never serves fails the test instead of hanging it.
    for (int frame = 0; frame < 60 * 40 && toilet.CashBuildingHolds == before; ++frame) {
        engine->tick(1.0f / 60.0f);
        if (toilet.buildinigAnimator->getBool("DoorClose")) closedSeen = true;
        // An open door counts only after a closed one has been seen, so a door that starts open
        // cannot satisfy the check.
        if (closedSeen && toilet.buildinigAnimator->getBool("DoorOpen")) openedAfter = true;
        for (auto& c : toilet.People)
            if (c->BuildingBuyPointIndex == 1 && !c->ObjectsTOHide[0]->activeSelf()) hiddenSeen = true;
    }
    EXPECT_GT(toilet.CashBuildingHolds, before);
    EXPECT_TRUE(closedSeen);
    EXPECT_TRUE(hiddenSeen);
    EXPECT_TRUE(openedAfter) << "the door opens when the service ends";
}

// The two walks run without a tick between them, so nothing else in the town draws random numbers
// and equal seeds must give equal routes.
TEST_F(Workers, TheWaypointWalkFollowsTheSeededGenerator) {
    auto walk = [](Engine& engine) {
        std::vector<std::string> names;
        WayPoints* w = engine.findObjectOfType<WayPoints>();
        // A null next point is recorded as "none" and ends the walk, so a dead end shows up in the
        // comparison too.
        for (int i = 0; i < 20 && w; ++i) {
            w = w->GetNextPoint();
            names.push_back(w ? w->gameObject().name() : "none");
        }
        return names;
    };
    loadTown();
    engine->random().seed(42);
    const auto first = walk(*engine);
    engine->random().seed(42);
    EXPECT_EQ(walk(*engine), first);
    GameObject& lonely = engine->createObject("Lonely");
    // A waypoint with no neighbours set has to return null, which callers must expect.
    EXPECT_EQ(lonely.addComponent<WayPoints>().GetNextPoint(), nullptr);
}

}  // namespace
}  // namespace mr::towntest
