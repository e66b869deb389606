// settings.json and the remote values: any bytes that parse as JSON are taken field by field; a
// value of the wrong type or out of range is refused, never stored.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/ServiceSettings.h"
#include "profile/GlobalConstant.h"
#include "tests/fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mr::fuzz::quiet();
    const nlohmann::json parsed = nlohmann::json::parse(data, data + size, nullptr, false);
    if (parsed.is_discarded()) return 0;
    const mr::ServiceSettings settings = mr::ServiceSettings::fromJson(parsed);
    (void)settings.remoteConfigFile("/assets");
    if (!parsed.is_object()) return 0;
    mr::GlobalConstant::reset();
    for (const mr::GlobalConstant::RemoteField& f : mr::GlobalConstant::remoteFields()) {
        auto it = parsed.find(f.key);
        if (it == parsed.end()) continue;
        std::string why;
        if (!mr::GlobalConstant::apply(f, *it, why) && why.empty()) std::abort();
        (void)mr::GlobalConstant::describe(f);
    }
    if (mr::GlobalConstant::speedCarPlayer <= 0 || mr::GlobalConstant::speedZombieTruckPlayer <= 0)
        std::abort();
    return 0;
}
