#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"

using namespace mr;
using nlohmann::json;

namespace {
struct TapCounter : Component {
    int taps = 0;
    void update() override {
        if (engine().input().getMouseButtonUp(0)) ++taps;
    }
};

std::vector<json> runScript(AutomationDriver& driver, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    driver.run(in, out);
    std::vector<json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) answers.push_back(json::parse(line));
    return answers;
}
}  // namespace

TEST(Automation, ScriptedSession) {
    Engine engine;
    engine.scenes().registerScene("Menu", [](Scene& s) {
        GameObject& root = s.createObject("Canvas");
        root.createChild("OnPlayButton").addComponent<TapCounter>();
        root.createChild("Hidden").setActive(false);
        s.createObject("Twin");
        s.createObject("Twin");
    });
    engine.scenes().loadScene("Menu");
    AutomationDriver driver(engine);
    driver.setTapLocator([](GameObject&, std::string&) { return std::optional<glm::vec2>(glm::vec2(5, 5)); });

    auto answers = runScript(driver, R"({"cmd":"scene"}
{"cmd":"find","name":"OnPlayButton"}
{"cmd":"active","path":"Canvas/Hidden"}
{"cmd":"tap","path":"OnPlayButton"}
{"cmd":"tap","path":"Hidden"}
{"cmd":"active","path":"Twin"}
{"cmd":"step","seconds":0.5}
{"cmd":"nope"}
this is not json
{"cmd":"tree","path":"Canvas","depth":1}
{"cmd":"text","path":"Canvas"}
{"cmd":"key","key":"Escape"}
{"cmd":"key","key":"Meta"}
{"cmd":"quit"}
{"cmd":"scene"}
)");
    ASSERT_EQ(answers.size(), 14u);  // nothing is answered after quit
    EXPECT_EQ(answers[0]["active"], "Menu");
    EXPECT_EQ(answers[1]["paths"][0], "Canvas/OnPlayButton");
    EXPECT_EQ(answers[2]["active"], false);
    EXPECT_TRUE(answers[3]["ok"]);
    EXPECT_EQ(engine.find("OnPlayButton")->getComponent<TapCounter>()->taps, 1);
    EXPECT_FALSE(answers[4]["ok"]);
    EXPECT_NE(answers[4]["error"].get<std::string>().find("hidden"), std::string::npos);
    EXPECT_FALSE(answers[5]["ok"]);
    EXPECT_NE(answers[5]["error"].get<std::string>().find("candidates"), std::string::npos);
    EXPECT_EQ(answers[6]["frames"], 30);
    EXPECT_FALSE(answers[7]["ok"]);
    EXPECT_FALSE(answers[8]["ok"]);
    EXPECT_EQ(answers[9]["tree"]["children"].size(), 2u);
    EXPECT_FALSE(answers[10]["ok"]);  // no text reader installed
    EXPECT_TRUE(answers[11]["ok"]);   // the back key
    EXPECT_FALSE(answers[12]["ok"]);
    EXPECT_TRUE(answers[13]["ok"]);
    EXPECT_TRUE(driver.quit());
}

// Whatever a script sends, the answer is one JSON line; numbers outside what a command can take
// are refused, never wrapped.
TEST(Automation, EveryLineGetsAJsonAnswerAndOutOfRangeNumbersAreRefused) {
    Engine engine;
    AutomationDriver driver(engine);
    const std::string refused[] = {
        "{\"cmd\":\"find\",\"name\":\"\xC3\x28\"}",  // half a UTF-8 sequence inside a string
        "{\"cmd\":\"\xFF\xFE\"}",                    // bytes that are never UTF-8
        "\xE2\x82",                                  // a truncated sequence alone
        R"({"cmd":"step","seconds":1e400})",         // beyond double range
        R"({"cmd":"step","seconds":1e300})",         // a double, but no sane step
        R"({"cmd":"step","seconds":-1})",
        R"({"cmd":"step","frames":4294967356})",  // wraps to 60 as a 32-bit int
        R"({"cmd":"step","frames":18446744073709551615})",
        R"({"cmd":"step","frames":-1})",
        R"({"cmd":"step","frames":"10"})",
        R"({"cmd":"step"})",
        R"({"cmd":"tree","depth":99999999999})",
        R"({"cmd":"tree","depth":"deep"})",
        R"([1,2])",
        R"({"cmd":7})",
    };
    for (const std::string& line : refused) {
        const json answer = driver.handle(line);
        const std::string out = AutomationDriver::answerLine(answer);
        const json back = json::parse(out);  // throws when the answer is not a JSON line
        EXPECT_EQ(back["ok"], false) << out;
        EXPECT_TRUE(back["error"].is_string()) << out;
    }
    EXPECT_EQ(driver.handle(std::string(R"({"cmd":"step","frames":3})"))["frames"], 3);
    EXPECT_EQ(driver.handle(std::string(R"({"cmd":"step","seconds":0.05})"))["frames"], 3);
}

// The game's own quit (its quit question answered Yes) is told to the script, not hidden behind
// steps that never ran.
TEST(Automation, AQuitGameIsReportedAndEndsTheSession) {
    Engine engine;
    AutomationDriver driver(engine);
    int ticks = 0;
    driver.setFrameStepper([&] {
        if (++ticks == 5) engine.requestQuit();
    });
    std::vector<json> answers = runScript(driver, R"({"cmd":"step","frames":10}
{"cmd":"step","frames":10}
{"cmd":"scene"}
)");
    ASSERT_EQ(answers.size(), 2u);  // the session ends after saying so
    EXPECT_EQ(answers[0]["frames"], 5);
    EXPECT_EQ(answers[0]["quit"], true);
    EXPECT_EQ(answers[1]["ok"], false);
    EXPECT_NE(answers[1]["error"].get<std::string>().find("quit"), std::string::npos);
}
