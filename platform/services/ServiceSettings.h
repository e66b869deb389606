#pragma once
// Settings of the platform service stand-ins, read from settings.json: the one in the assets folder,
// then the one in the data folder (if any) patched over it. Other rooms read their own sections
// (ad ids, store pages) from raw.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace mr {

struct ServiceSettings {
    // File holding the remote values as one JSON object; a relative path is taken from the assets
    // folder, a "file:" URL or an absolute path as it stands. A missing file is a failed fetch.
    std::string remoteConfigSource = "remote_config.json";
    // Result the dependency check reports, a DependencyStatus name ("Available", "UnavailableOther"...).
    std::string dependencyStatus = "Available";
    bool networkReachable = true;
    // What the notification permission request answers ("notifications": {"permission": false} refuses).
    bool notificationPermission = true;
    nlohmann::json raw = nlohmann::json::object();

    // Takes the known fields from a settings object; a field of the wrong type logs and keeps its default.
    static ServiceSettings fromJson(const nlohmann::json& settings);
    // Reads assetsDir/settings.json, then patches dataDir/settings.json over it; missing files are fine.
    static ServiceSettings load(const std::filesystem::path& assetsDir, const std::filesystem::path& dataDir);

    // The remote-config source as a file path: relative paths are joined to assetsDir; empty when
    // the source names a scheme other than file: (nothing is fetched from the network).
    std::filesystem::path remoteConfigFile(const std::filesystem::path& assetsDir) const;
};

}  // namespace mr
