/*
 * Brings up the profile in a fixed order, store, services, tuning, Controller, catalogue and
 * icons, and reuses whatever the engine already has. The automation commands work on the same
 * store and services but look them up each time they run, so they may be installed before the
 * setup. A bad request or an absent system ends in an AutomationError, while a broken catalogue
 * passes through to the caller of the setup.
 */
#include "profile/ProfileSetup.h"

#include <limits>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/DurableStorage.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/resources/Resources.h"
#include "platform/services/Services.h"
#include "profile/CatalogueXml.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/Icons.h"
#include "profile/ProfileKeys.h"

using nlohmann::json;

namespace mr {

Controller& setupProfile(Engine& engine, const std::string& dataDir) {
    PrefsStore* prefs = engine.system<PrefsStore>();
    if (!prefs) prefs = &engine.addSystem<PrefsStore>();
    // The store logs why if it cannot open; the first read waits for it, after the window opened.
    if (!prefs->isOpen()) prefs->openInBackground(dataDir);
    // The services must exist before the next step, which takes its tuning from their settings.
    if (!engine.system<Services>())
        engine.addSystem<Services>(engine, ServiceSettings::load(engine.resources().root(), dataDir),
                                   dataDir);
    // Applied before the Controller is created, so the profile starts with the tuned constants in
    // force. It is applied again on every call, even when the profile already exists.
    GlobalConstant::applyTuning(engine.system<Services>()->settings().raw);
    // A repeated call ends here and neither reloads the catalogue nor registers its icons again.
    if (Controller::Instance) return *Controller::Instance;
    GameObject& object = engine.createObject("Controller");
    Controller& controller = object.addComponent<Controller>();
    try {
        controller.setData(GameData::Load(engine.resources()));
    } catch (const GameFileError&) {
        // Shipped content: the game cannot run without its catalogue; the app reports and stops.
        object.destroy();
        // Passed on unchanged after the object without a catalogue has been told to go, so the
        // caller sees the original fault.
        throw;
    }
    // Reads controller.data, so it has to follow setData.
    registerCatalogueIcons(engine.resources(), controller.data);
    return controller;
}

namespace {
// Returns the key only if it is a non-empty string; a missing field, another JSON type and "" all
// end in the same error.
std::string requireKey(const json& r) {
    auto it = r.find("key");
    if (it == r.end() || !it->is_string() || it->get<std::string>().empty())
        throw AutomationError("needs a non-empty string field \"key\"");
    return it->get<std::string>();
}

// The type must be the one the key holds, since a getter of another type would answer with its
// default instead of the stored value.
json valueOf(const PrefsStore& prefs, const std::string& key, PrefType type) {
    switch (type) {
        case PrefType::Int:
            return prefs.getInt(key);
        case PrefType::Float:
            return prefs.getFloat(key);
        case PrefType::String:
            return prefs.getString(key);
    }
    return nullptr;
}

// The store keeps no type beside a value: a read with the wrong type returns the default, so two
// different defaults tell whether the key holds that type.
PrefType probeType(const PrefsStore& prefs, const std::string& key) {
    // A stored int 7 answers 7 to both reads, so they match. A stored float answers 0 and then 1,
    // so the test moves on to the next type.
    if (prefs.getInt(key, 0) == prefs.getInt(key, 1)) return PrefType::Int;
    if (prefs.getFloat(key, 0.0f) == prefs.getFloat(key, 1.0f)) return PrefType::Float;
    // What is neither int nor float is taken for a string. An absent key would end up here too, so
    // callers check hasKey first.
    return PrefType::String;
}

json defaultOf(const PrefKey& k) {
    switch (k.type) {
        case PrefType::Int:
            return k.intDefault;
        case PrefType::Float:
            return k.floatDefault;
        case PrefType::String:
            return std::string(k.stringDefault);
    }
    return nullptr;
}

// Turns an absent store into an error the driver's user can read, instead of a null pointer in
// each command.
PrefsStore& storeOf(Engine& engine) {
    PrefsStore* prefs = engine.system<PrefsStore>();
    if (!prefs) throw AutomationError("no preference store is running (the profile room was not set up)");
    return *prefs;
}

Services& servicesOf(Engine& engine) {
    Services* s = engine.system<Services>();
    if (!s) throw AutomationError("no platform services are running (the profile room was not set up)");
    return *s;
}
}  // namespace

void installProfileAutomation(Engine& engine, AutomationDriver& driver) {
    // The command keeps a reference to the engine, so the engine must outlive the driver's use of
    // it.
    driver.addCommand("pref", [&engine](const json& r) {
        const std::string key = requireKey(r);
        PrefsStore& prefs = storeOf(engine);
        const std::optional<PrefKey> known = findSavedKey(key);
        // A stored value wins over the table, and the type reported is the one found in the store
        // even where the table names another.
        if (prefs.hasKey(key)) {
            const PrefType type = probeType(prefs, key);
            return json{{"key", key},
                        {"present", true},
                        {"type", prefTypeName(type)},
                        {"value", valueOf(prefs, key, type)}};
        }
        // A fresh install reads the save format's default for a key it has never written.
        if (known)
            return json{{"key", key},
                        {"present", false},
                        {"type", prefTypeName(known->type)},
                        {"value", defaultOf(*known)}};
        // A key that is neither stored nor part of the save format gets no type and no value, as
        // there is no default to report.
        return json{{"key", key}, {"present", false}};
    });
    driver.addCommand("setpref", [&engine](const json& r) {
        const std::string key = requireKey(r);
        // A missing type becomes an empty string, which matches no branch and ends in the error
        // below. Any key is accepted, whether the save format knows it or not.
        const std::string type = r.value("type", std::string());
        auto value = r.find("value");
        if (value == r.end()) throw AutomationError("needs a field \"value\"");
        PrefsStore& prefs = storeOf(engine);
        if (type == "int") {
            prefs.setInt(key, static_cast<int>(intField(r, "value", INT32_MIN, INT32_MAX)));
        } else if (type == "float") {
            // The lower bound is -max because numeric_limits<float>::min() is the smallest
            // positive normal value, not the most negative one.
            const double max = std::numeric_limits<float>::max();
            prefs.setFloat(key, static_cast<float>(numberField(r, "value", -max, max)));
        } else if (type == "string") {
            if (!value->is_string()) throw AutomationError("\"value\" must be a string for type string");
            prefs.setString(key, value->get<std::string>());
        } else {
            throw AutomationError("\"type\" must be \"int\", \"float\" or \"string\"");
        }
        // Echoes the value as it was sent and does not read it back from the store.
        return json{{"key", key}, {"type", type}, {"value", *value}};
    });
    // Whether every write so far would survive the program (or the page) going away now.
    driver.addCommand("save", [&engine](const json&) {
        PrefsStore& prefs = storeOf(engine);
        const durable::State state = durable::state();
        const char* stored = state == durable::State::Stored    ? "stored"
                             : state == durable::State::Storing ? "storing"
                                                                : "failed";
        // All three conditions are needed: with the store open and 0 pending writes, the answer is
        // still false while the device reports "storing".
        return json{{"open", prefs.isOpen()},
                    {"pendingWrites", prefs.pendingWrites()},
                    {"device", stored},
                    {"acknowledged",
                     prefs.isOpen() && prefs.pendingWrites() == 0 && state == durable::State::Stored}};
    });
    driver.addCommand("events", [&engine](const json& r) {
        int64_t since = 0;
        // Without "since" the read starts from 0.
        if (auto it = r.find("since"); it != r.end()) {
            since = intField(r, "since", 0, INT64_MAX);
        }
        size_t total = 0;
        json events = json::array();
        // The answer's objects sort their keys; paramOrder keeps the order the parameters were sent in.
        for (const nlohmann::ordered_json& line :
             servicesOf(engine).eventLog().read(static_cast<size_t>(since), &total)) {
            // Going through text turns the ordered object into a sorted one. Parameters sent as b,
            // a come out as a, b under "params", while "paramOrder" keeps ["b", "a"].
            json event = json::parse(line.dump());
            json order = json::array();
            if (auto p = line.find("params"); p != line.end() && p->is_object())
                for (auto it = p->begin(); it != p->end(); ++it) order.push_back(it.key());
            // An event whose parameters are missing, empty or not an object gets no "paramOrder"
            // at all.
            if (!order.empty()) event["paramOrder"] = std::move(order);
            events.push_back(std::move(event));
        }
        // The count is the total filled in by read(), not the size of the list returned here.
        return json{{"events", events}, {"count", total}};
    });
    // Accepts only a real boolean, not 0 or 1, and answers with the state read back from the
    // service.
    driver.addCommand("reachability", [&engine](const json& r) {
        auto it = r.find("value");
        if (it == r.end() || !it->is_boolean()) throw AutomationError("needs a boolean field \"value\"");
        Reachability& reach = servicesOf(engine).reachability();
        reach.setReachable(it->get<bool>());
        return json{{"reachable", reach.reachable()}};
    });
}

}  // namespace mr
