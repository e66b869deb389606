#pragma once
// A fresh engine with a profile on a fresh data folder, scripted rewarded ads and the ad router's
// stand-in, for the flow's scenes.

#include <gtest/gtest.h>

#include "tests/support/ProfileWorld.h"

namespace mr::flowtest {

class FlowTest : public ::testing::Test, public test::ProfileWorld {
protected:
    FlowTest() : ProfileWorld({.prefix = "mr-flow", .adRouter = true}) {}
};

}  // namespace mr::flowtest
