// One level file: any bytes either parse into a level or give one error line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "race/track/LevelFile.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mr::fuzz::quiet();
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto level = mr::parseLevelFile(text, "levels/fuzz.json", error)) {
        (void)level->trackLength();
        (void)level->offered();
    } else if (error.empty()) {
        std::abort();  // a refused file always says why
    }
    return 0;
}
