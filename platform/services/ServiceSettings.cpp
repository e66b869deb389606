/*
 * Builds the service settings from two JSON files and turns the configured source into a file
 * path. load() patches the data folder's file over the assets one and passes the result to
 * fromJson(), which copies the known fields and keeps the whole object in raw.
 */
#include "platform/services/ServiceSettings.h"

#include <fstream>

#include "platform/core/Log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace mr {
namespace {
// Reads one settings file; an absent file is an empty object, a broken one logs and is skipped.
json readSettingsFile(const fs::path& file) {
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return json::object();
    std::ifstream in(file);
    json parsed = json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        MR_LOG_WARN("SERVICES: '%s' is not a JSON object; fix or remove it (built-in settings are used)",
                    file.c_str());
        return json::object();
    }
    return parsed;
}

template <class T>
void take(const json& object, const char* key, T& field, bool (json::*isType)() const) {
    auto it = object.find(key);
    if (it == object.end()) return;
    // Checked before get, which would throw on a mismatch such as the string "yes" for a bool.
    if (!((*it).*isType)()) {
        MR_LOG_WARN("SERVICES: setting \"%s\" has the wrong type (%s); the built-in value is used", key,
                    it->dump().c_str());
        return;
    }
    field = it->get<T>();
}
}  // namespace

ServiceSettings ServiceSettings::fromJson(const json& settings) {
    ServiceSettings s;
    if (!settings.is_object()) return s;
    s.raw = settings;
    take(settings, "remoteConfigSource", s.remoteConfigSource, &json::is_string);
    // A section that is missing or not an object is skipped without a log line.
    if (auto it = settings.find("remoteServices"); it != settings.end() && it->is_object())
        take(*it, "dependencyStatus", s.dependencyStatus, &json::is_string);
    if (auto it = settings.find("network"); it != settings.end() && it->is_object())
        take(*it, "reachable", s.networkReachable, &json::is_boolean);
    if (auto it = settings.find("notifications"); it != settings.end() && it->is_object())
        take(*it, "permission", s.notificationPermission, &json::is_boolean);
    return s;
}

ServiceSettings ServiceSettings::load(const fs::path& assetsDir, const fs::path& dataDir) {
    json merged = readSettingsFile(assetsDir / "settings.json");
    // A merge patch works key by key inside nested objects, so {"network":{"reachable":false}}
    // leaves other sections alone. A null removes the key, which brings back the built-in default.
    if (!dataDir.empty()) merged.merge_patch(readSettingsFile(dataDir / "settings.json"));
    return fromJson(merged);
}

fs::path ServiceSettings::remoteConfigFile(const fs::path& assetsDir) const {
    std::string source = remoteConfigSource;
    if (source.rfind("file://", 0) == 0) {
        source.erase(0, 7);
    } else if (source.rfind("file:", 0) == 0) {
        source.erase(0, 5);
    } else if (const auto colon = source.find("://"); colon != std::string::npos) {
        MR_LOG_WARN("SERVICES: remoteConfigSource '%s' is not a local file; use a path or a file: URL",
                    source.c_str());
        return {};
    }
    // Without this, an empty source would resolve to the assets folder itself.
    if (source.empty()) return {};
    const fs::path p(source);
    return p.is_absolute() ? p : assetsDir / p;
}

}  // namespace mr
