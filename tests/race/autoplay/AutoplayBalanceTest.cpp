// Every level raced headless by the autopilot: it finishes them all, the computer racers keep up,
// it wins most of them, and a player who never switches shape wins nothing after the first levels.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "race/autoplay/AutoplayRun.h"

namespace mr::test {

namespace {
struct AllLevels {
    std::vector<nlohmann::json> levels;
    nlohmann::json summary;
};

AllLevels autoplayAll(const std::string& policy, uint64_t seed = 1) {
    AutoplaySettings options;
    options.json = true;
    options.policy = policy;
    options.seed = seed;
    std::stringstream out;
    runAutoplayAll(options, out);
    AllLevels run;
    std::string line;
    while (std::getline(out, line)) {
        auto j = nlohmann::json::parse(line);
        if (j.value("summary", false))
            run.summary = j;
        else
            run.levels.push_back(j);
    }
    return run;
}

std::string name(const nlohmann::json& l) {
    return l["mode"].get<std::string>() + " " + std::to_string(l["level"].get<int>());
}
}  // namespace

// The seeds of the computer racers' random switches; 2, 3 and 5 once left rivals stuck.
class AutoplayBalance : public ::testing::TestWithParam<uint64_t> {};

TEST_P(AutoplayBalance, TheAutopilotFinishesEveryLevelAndMostlyWins) {
    AllLevels run = autoplayAll("expert", GetParam());
    ASSERT_FALSE(run.summary.is_null());
    EXPECT_TRUE(run.summary["load_errors"].empty()) << run.summary["load_errors"].dump();
    ASSERT_GE(run.levels.size(), 63u);
    int normal = 0, first = 0;
    for (const auto& l : run.levels) {
        ASSERT_TRUE(l.contains("place") && l.contains("time") && l.contains("ai_times") &&
                    l.contains("switches"));
        EXPECT_TRUE(l["finished"].get<bool>()) << name(l);
        if (l["bonus"].get<bool>()) continue;
        ++normal;
        first += l["place"].get<int>() == 1;
        const float t = l["time"].get<float>();
        ASSERT_EQ(l["ai_times"].size(), 3u) << name(l);
        for (const auto& ai : l["ai_times"]) {
            EXPECT_FALSE(ai.is_null()) << name(l) << ": a computer racer did not finish";
            if (!ai.is_null()) {
                EXPECT_LE(ai.get<float>(), 2.0f * t) << name(l);
            }
        }
    }
    EXPECT_EQ(normal, 60);
    EXPECT_GE(first, 51) << "first in " << first << " of " << normal;  // 85 %
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayBalance, ::testing::Values(1, 2, 3, 5),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

// Seeds on which a never-switching player once beat a rival (Classic 14, 19 and 20, Dino 21).
class AutoplayNeverSwitching : public ::testing::TestWithParam<uint64_t> {};

TEST_P(AutoplayNeverSwitching, FinishesLastOnEveryLevelAfterTheThird) {
    AllLevels run = autoplayAll("never", GetParam());
    ASSERT_GE(run.levels.size(), 63u);
    for (const auto& l : run.levels) {
        if (l["bonus"].get<bool>() || l["level"].get<int>() <= 3) continue;
        if (l["finished"].get<bool>()) {
            EXPECT_EQ(l["place"].get<int>(), 4) << l.dump();
        }
    }
}

// The whole range of seeds runs by hand: scripts/balance-sweep build/morphrally --seeds 1-50.
INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayNeverSwitching, ::testing::Values(2, 3, 9, 11),
                         [](const auto& info) { return "seed" + std::to_string(info.param); });

}  // namespace mr::test
