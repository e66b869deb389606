// The catalogue "GameFile": any bytes either load or throw GameFileError, nothing else.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "profile/CatalogueXml.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mr::fuzz::quiet();
    try {
        mr::GameData game = mr::fromXml<mr::GameData>(
            std::string_view(reinterpret_cast<const char*>(data), size), "GameFile.xml");
        game.refuseUnknownMaps();
        (void)mr::toXml(game);
    } catch (const mr::GameFileError&) {
    }
    return 0;
}
