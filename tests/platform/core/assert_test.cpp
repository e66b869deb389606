// MR_ASSERT is live in the optimised build the game ships, not only in debug builds.

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace {

int checked(int value) {
    MR_ASSERT(value > 0, "value must be positive");
    return value;
}

TEST(Assert, AFailedCheckStopsTheProgramWithItsMessage) {
    EXPECT_EQ(checked(3), 3);
    EXPECT_DEATH(checked(0), "ASSERT: value must be positive \\(value > 0\\)");
}

}  // namespace
