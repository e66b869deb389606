/*
 * Keeps one table that ties each remote key to a static field and to the default registered with
 * the remote service, and drives the loading, storing, logging and resetting of those fields from
 * it. A fetched value goes through apply, which checks its type, then its range, and only then
 * writes through the table's pointer. The starting values are copied before main, in table order,
 * so that reset can put them back by index. bonusAfterLevel stays outside the table and is set
 * from settings.json instead.
 */
#include "profile/GlobalConstant.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"

namespace mr {
namespace {
using G = GlobalConstant;
// The key is the remote name and may differ from the member: "isAppOpen1" feeds isAppOpen and
// "MetaAdTimeLimit1" feeds MetaAdTimeLimit. The third value is the remote default, which may
// differ from the built-in one: reviewAfterLevel starts at 4 here but defaults to 9 remotely.
const std::array<G::RemoteField, 23> kRemoteFields{{
    {"AdsON", &G::AdsON, true},
    {"IsAdIcon", &G::IsAdIcon, true},
    {"isMediation", &G::isMediation, true},
    {"IsAppOpenOnStart", &G::IsAppOpenOnStart, false},
    {"isMediationBanner", &G::isMediationBanner, true},
    {"isAppOpen1", &G::isAppOpen, false},
    {"isFreeCashBtn", &G::isFreeCashBtn, false},
    {"isFreeCashMeta", &G::isFreeCashMeta, false},
    {"isMetaOn", &G::isMetaOn, true},
    {"isAlternateLevelAd", &G::isAlternateLevelAd, false},
    {"adAfterLevel", &G::adAfterLevel, 0},
    {"reviewAfterLevel", &G::reviewAfterLevel, 9},
    {"adOnContinueProgression", &G::adOnContinueProgression, false},
    {"IsNewAI", &G::IsNewAI, false},
    {"IsImmersiveAds", &G::IsImmersiveAds, false},
    {"IsAudioMobAds", &G::IsAudioAds, false},
    {"speedCarPlayer", &G::speedCarPlayer, 9},
    {"speedZombieTruckPlayer", &G::speedZombieTruckPlayer, 8},
    {"MetaAdTimeLimit1", &G::MetaAdTimeLimit, 40},
    {"fakeLeaderBoard", &G::fakeLeaderBoard, true},
    {"envChangeAfterLevel", &G::envChangeAfterLevel, 0},
    {"IsSuperCharacterActive", &G::IsSuperCharacterActive, true},
    {"IsNotificationOn", &G::IsNotificationOn, true},
}};

// An integral JSON number that fits an int (9 and 9.0 do; 9.5, 1e12 and "9" do not).
bool asInt(const nlohmann::json& v, int& out) {
    if (!v.is_number()) return false;
    if (v.is_number_integer()) {
        // Unsigned numbers also count as integers, so they are tested first: one above the int64_t
        // maximum would turn negative if read as signed.
        if (v.is_number_unsigned()) {
            const uint64_t u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        const int64_t i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    const double d = v.get<double>();
    // The bounds are checked before the cast because converting a double that does not fit an int
    // is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

// What a remote number may be: a speed is positive and bounded (a negative one drives the car
// backwards off the track), a count or a time limit is not negative.
struct Range {
    const char* key;
    int min, max;
};
constexpr Range kRanges[] = {
    {"adAfterLevel", 0, 1000},         {"reviewAfterLevel", 0, 1000}, {"speedCarPlayer", 1, 30},
    {"speedZombieTruckPlayer", 1, 30}, {"MetaAdTimeLimit1", 0, 3600}, {"envChangeAfterLevel", 0, 1000},
};

// Compares the text, not the pointers, and expects the remote key rather than the member name.
// Null means that no range applies beyond that of int.
const Range* rangeOf(const char* key) {
    for (const Range& r : kRanges)
        if (std::string_view(r.key) == key) return &r;
    return nullptr;
}

// Taken before main: the fields are constant-initialised, so this copies the built-in values.
const std::vector<std::variant<bool, int, float>> kInitial = [] {
    std::vector<std::variant<bool, int, float>> values;
    // Each copy takes the same type as its field, which the std::get in reset relies on, and the
    // order follows kRemoteFields.
    for (const G::RemoteField& f : kRemoteFields)
        std::visit([&](auto* p) { values.emplace_back(*p); }, f.field);
    return values;
}();
const int kInitialBonusAfterLevel = G::bonusAfterLevel;
}  // namespace

// Also undoes applyTuning, so tuning has to be applied again after a reset.
void GlobalConstant::reset() {
    for (size_t i = 0; i < kRemoteFields.size(); ++i)
        std::visit([&](auto* p) { *p = std::get<std::remove_pointer_t<decltype(p)>>(kInitial[i]); },
                   kRemoteFields[i].field);
    bonusAfterLevel = kInitialBonusAfterLevel;
}

void GlobalConstant::applyTuning(const nlohmann::json& settings) {
    if (!settings.is_object() || !settings.contains("tuning")) return;
    const nlohmann::json& tuning = settings["tuning"];
    if (!tuning.is_object() || !tuning.contains("bonusAfterLevel")) return;
    const nlohmann::json& v = tuning["bonusAfterLevel"];
    // Stricter than asInt: 9.0 is refused. An unsigned value too large for long long wraps to a
    // negative one and fails the first bound.
    if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 1000000) {
        MR_LOG_WARN(
            "PROFILE: settings.json tuning.bonusAfterLevel must be a whole number 0..1000000, not %s; "
            "keeping %d",
            v.dump().c_str(), bonusAfterLevel);
        return;
    }
    bonusAfterLevel = v.get<int>();
}

std::span<const GlobalConstant::RemoteField> GlobalConstant::remoteFields() {
    return kRemoteFields;
}

nlohmann::json GlobalConstant::remoteDefaults() {
    nlohmann::json defaults = nlohmann::json::object();
    for (const RemoteField& f : kRemoteFields)
        std::visit([&](auto v) { defaults[f.key] = v; }, f.remoteDefault);
    return defaults;
}

// The field is written only after the last check, so a refusal leaves it alone. For
// speedCarPlayer, 30 is stored while 31 gives "outside 1..30". A bool field does not take 0 or 1.
bool GlobalConstant::apply(const RemoteField& f, const nlohmann::json& value, std::string& why) {
    if (bool* const* b = std::get_if<bool*>(&f.field)) {
        if (!value.is_boolean()) {
            why = "expected true or false";
            return false;
        }
        **b = value.get<bool>();
        return true;
    }
    int number = 0;
    if (!asInt(value, number)) {
        why = "expected a whole number";
        return false;
    }
    if (const Range* r = rangeOf(f.key); r && (number < r->min || number > r->max)) {
        why = "outside " + std::to_string(r->min) + ".." + std::to_string(r->max);
        return false;
    }
    if (int* const* i = std::get_if<int*>(&f.field))
        **i = number;
    else
        *std::get<float*>(f.field) = static_cast<float>(number);
    return true;
}

std::string GlobalConstant::describe(const RemoteField& f) {
    if (bool* const* b = std::get_if<bool*>(&f.field)) return **b ? "true" : "false";
    if (int* const* i = std::get_if<int*>(&f.field)) return std::to_string(**i);
    const float seconds = *std::get<float*>(f.field);
    char text[32];
    // %g drops trailing zeros, so 40.0f reads "40".
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

}  // namespace mr
