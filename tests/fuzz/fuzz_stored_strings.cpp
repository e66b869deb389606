// A string in the save holds whatever bytes the file held: reading it back through the driver
// (the "pref" answer) always gives one JSON line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/ProfileSetup.h"
#include "tests/fuzz/FuzzQuiet.h"

namespace {
struct Game {
    mr::Engine engine;
    mr::PrefsStore* prefs = &engine.addSystem<mr::PrefsStore>();  // never opened: memory only
    mr::AutomationDriver driver{engine};
    Game() { mr::installProfileAutomation(engine, driver); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mr::fuzz::quiet();
    static Game* game = new Game();
    const std::string value(reinterpret_cast<const char*>(data), size);
    game->prefs->setString("LastRewardTime", value);
    game->prefs->setString(value.substr(0, 64), value);  // the key is text from the file too
    for (const std::string& key : {std::string("LastRewardTime"), value.substr(0, 64)}) {
        const std::string line = mr::AutomationDriver::answerLine(
            game->driver.handle(nlohmann::json{{"cmd", "pref"}, {"key", key}}));
        if (nlohmann::json::parse(line, nullptr, false).is_discarded()) std::abort();
    }
    game->prefs->deleteAll();
    return 0;
}
