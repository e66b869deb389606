// The cash flight: staggered landings, the continuation once after the second-to-last landing.

#include <gtest/gtest.h>

#include "flow/CashCollectionControll.h"
#include "flow/SaveCoinStartingPos.h"
#include "sound/VibrationController.h"
#include "tests/flow/FlowFixture.h"

namespace mr::flowtest {
namespace {

class CashFlight : public FlowTest {
protected:
    CashCollectionControll& make(int icons) {
        Engine::BuildScope build(*engine);
        GameObject& counterParent = engine->createObject("CounterPulse");
        GameObject& counter = counterParent.createChild("Counter");
        counter.transform().setPosition({0.0f, 500.0f, 0.0f});
        GameObject& root = engine->createObject("Flight");
        auto& cash = root.addComponent<CashCollectionControll>();
        for (int i = 0; i < icons; ++i) {
            GameObject& icon = root.createChild("Coin" + std::to_string(i));
            icon.transform().setLocalPosition({10.0f * i, 0.0f, 0.0f});
            icon.addComponent<SaveCoinStartingPos>();
            icon.setActive(false);
        }
        cash.TargetPosition = counter.ref();
        return cash;
    }
    // Runs in 1 ms frames and records when each landing and the continuation happened.
    void fly(CashCollectionControll& cash, float seconds) {
        cash.NextCashFloat([&] {
            ++continued;
            continuedAt = t;
        });
        int landed = 0;
        for (; t < seconds; t += 0.001f) {
            engine->tick(0.001f);
            while (cash.index2 > landed) {
                landings.push_back(t + 0.001f);
                ++landed;
            }
        }
    }
    float t = 0.0f;
    int continued = 0;
    float continuedAt = -1.0f;
    std::vector<float> landings;
};

TEST_F(CashFlight, IconsLandStaggeredAndTheContinuationRunsOnceAfterTheNinthOfTen) {
    auto& cash = make(10);
    fly(cash, 2.0f);
    ASSERT_EQ(landings.size(), 10u);
    for (int i = 0; i < 10; ++i)  // arrival at 1.05 + 0.05 i, landing step 0.02 s later
        EXPECT_NEAR(landings[i], 1.07f + 0.05f * i, 0.006f) << "icon " << i;
    EXPECT_EQ(continued, 1);
    EXPECT_NEAR(continuedAt, landings[8], 0.002f);
    EXPECT_NEAR(continuedAt, 1.47f, 0.01f);
    EXPECT_EQ(Vibrator::of(*engine).requests(), std::vector<long long>(10, 10));
}

TEST_F(CashFlight, ASingleIconContinuesAtItsLanding) {
    auto& cash = make(1);
    fly(cash, 1.5f);
    ASSERT_EQ(landings.size(), 1u);
    EXPECT_EQ(continued, 1);
    EXPECT_NEAR(continuedAt, landings[0], 0.002f);
}

TEST_F(CashFlight, IconsGoBackHiddenToTheirStartAndCanFlyAgain) {
    auto& cash = make(3);
    fly(cash, 1.5f);
    for (int i = 0; i < 3; ++i) {
        GameObject* icon = cash.gameObject().child(i);
        EXPECT_FALSE(icon->activeSelf());
        EXPECT_EQ(icon->transform().localPosition(), glm::vec3(10.0f * i, 0.0f, 0.0f));
    }
    continued = 0;
    landings.clear();
    t = 0.0f;
    fly(cash, 1.5f);
    EXPECT_EQ(landings.size(), 3u);
    EXPECT_EQ(continued, 1);
}

// Tapping Next about once a second: the first tap starts the flight, the next lands it at once
// and goes on; the screen is not held while the taps go on.
TEST_F(CashFlight, ATapDuringTheFlightFinishesIt) {
    auto& cash = make(10);
    int second = 0;
    cash.NextCashFloat([&] { ++continued; });
    run(0.5f);
    ASSERT_TRUE(cash.flying());
    EXPECT_EQ(continued, 0);
    cash.NextCashFloat([&] { ++second; });
    EXPECT_FALSE(cash.flying());
    EXPECT_EQ(continued, 1);  // the flight's own continuation, once
    EXPECT_EQ(second, 0);
    for (int i = 0; i < 10; ++i) {
        GameObject* icon = cash.gameObject().child(i);
        EXPECT_FALSE(icon->activeSelf());
        EXPECT_EQ(icon->transform().localPosition(), glm::vec3(10.0f * i, 0.0f, 0.0f));
    }
    run(2.0f);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(second, 0);
    // A tap after the continuation, while the last icon still flies, only lands it.
    cash.NextCashFloat([&] { ++continued; });
    for (int i = 0; i < 2000 && continued < 2; ++i) engine->tick(0.001f);
    EXPECT_EQ(continued, 2);
    ASSERT_TRUE(cash.flying());
    cash.NextCashFloat([&] { ++second; });
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(cash.flying());
}

TEST_F(CashFlight, NoIconsStillContinues) {
    auto& cash = make(0);
    fly(cash, 0.1f);
    EXPECT_EQ(continued, 1);
}

}  // namespace
}  // namespace mr::flowtest
