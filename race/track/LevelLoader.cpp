#include "race/track/LevelLoader.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace mr {

namespace {

void fail(LevelSet& set, std::string message) {
    MR_LOG_ERROR("%s", message.c_str());
    set.errors.push_back(std::move(message));
}

std::vector<LevelFile> loadList(const Resources& resources, const nlohmann::json& names,
                                const std::string& where, LevelSet& set) {
    std::vector<LevelFile> out;
    if (!names.is_array()) {
        fail(set, "LEVEL: " + where + " must be a list of level file names");
        return out;
    }
    for (const auto& n : names) {
        if (!n.is_string()) {
            fail(set, "LEVEL: " + where + " holds a name that is not a string");
            continue;
        }
        const std::string name = "levels/" + n.get<std::string>();
        const std::string shown = name + ".json";
        auto text = resources.loadText(name);
        if (!text) {
            fail(set, "LEVEL: " + shown + " is named in the index but cannot be read");
            continue;
        }
        std::string error;
        if (auto level = parseLevelFile(*text, shown, error))
            out.push_back(std::move(*level));
        else
            fail(set, error);
    }
    return out;
}

}  // namespace

LevelSet loadLevelSet(const Resources& resources, const std::string& index) {
    LevelSet set;
    const std::string shown = index + ".json";
    auto text = resources.loadText(index);
    if (!text) {
        fail(set, "LEVEL: " + shown + " is missing; the race has no levels (check the assets folder)");
        return set;
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
        fail(set, "LEVEL: " + shown + " is not valid JSON (" + e.what() + ")");
        return set;
    }
    if (!root.is_object() || !root.contains("modes") || !root["modes"].is_array()) {
        fail(set, "LEVEL: " + shown + " must hold {\"modes\": [{\"Name\", \"levels\"}], \"bonus\": [...]}");
        return set;
    }
    for (const auto& m : root["modes"]) {
        if (!m.is_object() || !m.contains("Name") || !m["Name"].is_string() || !m.contains("levels")) {
            fail(set, "LEVEL: " + shown + ": every mode needs a \"Name\" and a \"levels\" list");
            continue;
        }
        LevelSet::Mode mode{.Name = m["Name"].get<std::string>(), .Levels = {}};
        mode.Levels = loadList(resources, m["levels"], shown + " mode " + mode.Name, set);
        set.modes.push_back(std::move(mode));
    }
    if (root.contains("bonus")) set.bonus = loadList(resources, root["bonus"], shown + " bonus", set);
    return set;
}

}  // namespace mr
