// The automation driver's command line: any bytes get one JSON line back, "ok" true or false.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "tests/fuzz/FuzzQuiet.h"

namespace {
struct Game {
    mr::Engine engine;
    mr::AutomationDriver driver{engine};
    Game() {
        engine.scenes().registerScene("Menu", [](mr::Scene& s) {
            mr::GameObject& canvas = s.createObject("Canvas");
            canvas.createChild("OnPlayButton");
            canvas.createChild("Hidden").setActive(false);
        });
        engine.scenes().loadScene("Menu");
        driver.setFrameStepper([] {});  // time is not what is fuzzed; a step of 30 minutes stays quick
        driver.setTapLocator(
            [](mr::GameObject&, std::string&) { return std::optional<glm::vec2>(glm::vec2(5, 5)); });
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mr::fuzz::quiet();
    static Game* game = new Game();
    std::string line(reinterpret_cast<const char*>(data), size);
    if (line.find("\"quit\"") != std::string::npos) return 0;  // ends the session by design
    const nlohmann::json answer = game->driver.handle(line);
    const std::string out = mr::AutomationDriver::answerLine(answer);
    const nlohmann::json back = nlohmann::json::parse(out, nullptr, false);
    if (back.is_discarded() || !back.is_object() || !back.contains("ok")) std::abort();
    if (back["ok"] == false && !back["error"].is_string()) std::abort();
    return 0;
}
