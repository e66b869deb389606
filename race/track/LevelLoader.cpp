#include "race/track/LevelLoader.h"

#include <nlohmann/json.hpp>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"

namespace mr {

static LevelSet loadIndexed(const Resources& resources, const std::string& index, const std::string& shown);

namespace {

void fail(LevelSet& set, std::string message) {
    MR_LOG_ERROR("%s", message.c_str());
    set.errors.push_back(std::move(message));
}

// Every race builds the level set again; a file's text parses to the same level every time, so
// the process parses each text once (a changed file is a new text).
std::optional<LevelFile> parsedOnce(const std::string& text, const std::string& shown, std::string& error) {
    static std::mutex mutex;
    static auto* parsed = new std::map<std::pair<std::string, std::string>, LevelFile>();  // never freed
    std::lock_guard lock(mutex);
    auto key = std::make_pair(shown, text);
    if (auto it = parsed->find(key); it != parsed->end()) return it->second;
    auto level = parseLevelFile(text, shown, error);
    if (level) parsed->emplace(std::move(key), *level);
    return level;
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
        if (auto level = parsedOnce(*text, shown, error))
            out.push_back(std::move(*level));
        else
            fail(set, error);
    }
    return out;
}

// A flat practice run to the finish: what a mode plays when none of its level files can be used,
// so a broken index never leaves the racers on no track at all.
LevelFile practiceLevel() {
    LevelFile level;
    level.path = "(built-in practice level)";
    level.Title = "Practice";
    level.Description = "Run to the finish";
    level.Shape2Index = Shapes::Car;
    LevelSegment ground;
    ground.length = 40.0f;
    LevelSegment finish;
    finish.kind = SegmentKind::Finish;
    level.track = {ground, finish};
    return level;
}

// Every mode gets at least one level; the catalogue's first mode at least exists.
void keepPlayable(LevelSet& set, const std::string& shown) {
    if (set.modes.empty()) {
        MR_LOG_ERROR("LEVEL: %s names no usable mode; the race plays the built-in practice level",
                     shown.c_str());
        set.modes.push_back({.Name = "Classic", .Levels = {}});
    }
    for (LevelSet::Mode& m : set.modes)
        if (m.Levels.empty()) {
            MR_LOG_ERROR("LEVEL: %s mode %s has no usable level; it plays the built-in practice level",
                         shown.c_str(), m.Name.c_str());
            m.Levels.push_back(practiceLevel());
        }
}

}  // namespace

LevelSet loadLevelSet(const Resources& resources, const std::string& index) {
    LevelSet set;
    const std::string shown = index + ".json";
    set = loadIndexed(resources, index, shown);
    keepPlayable(set, shown);
    return set;
}

static LevelSet loadIndexed(const Resources& resources, const std::string& index, const std::string& shown) {
    LevelSet set;
    auto text = resources.loadText(index);
    if (!text) {
        fail(set, "LEVEL: " + shown + " is missing; the race has no levels (check the assets folder)");
        return set;
    }
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error or a number beyond double range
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
