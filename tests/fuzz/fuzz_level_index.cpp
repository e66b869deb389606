// The level index: any bytes give a level set in which every mode has a level to race.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/resources/Resources.h"
#include "race/track/LevelLoader.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mr::fuzz::quiet();
    mr::Resources resources;
    resources.setRoot("/nonexistent/fuzz-assets");
    resources.registerText("levels/index", std::string(reinterpret_cast<const char*>(data), size));
    // One level the index may name, so the loader's path through a real file is reached too.
    resources.registerText("levels/a", R"({"Title":"A","track":[{"kind":"ground"},{"kind":"finish"}]})");
    const mr::LevelSet set = mr::loadLevelSet(resources);
    if (set.modes.empty()) std::abort();
    for (const auto& mode : set.modes)
        if (mode.Levels.empty()) std::abort();
    return 0;
}
