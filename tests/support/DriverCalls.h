#pragma once
// What a scripted player says to the automation driver, for tests that walk the game by its
// controls: every answer is expected to be ok.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/automation/AutomationDriver.h"

namespace mr::test {

class DriverCalls {
protected:
    AutomationDriver* calls = nullptr;  // set by the fixture once its driver exists

    nlohmann::json send(const nlohmann::json& request) {
        nlohmann::json answer = calls->handle(request);
        EXPECT_TRUE(answer.value("ok", false)) << request.dump() << " -> " << answer.dump();
        return answer;
    }
    void step(float seconds) { send({{"cmd", "step"}, {"seconds", seconds}}); }
    bool loaded(const std::string& scene) {
        const nlohmann::json answer = send({{"cmd", "scene"}});
        for (const auto& s : answer["loaded"])
            if (s == scene) return true;
        return false;
    }
    // Steps until cond holds, at most seconds; false when it never did.
    template <class Cond>
    bool stepUntil(Cond cond, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (cond()) return true;
            step(0.1f);
        }
        return cond();
    }
};

}  // namespace mr::test
