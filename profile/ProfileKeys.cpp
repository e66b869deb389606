/*
 * Gathers the fixed keys into one compile-time table and answers lookups on it. A name is first
 * compared with the table's entries and then tried as a mode key, whose entry is built on the spot
 * because mode numbers have no fixed list. modeKey writes the names that this second step reads
 * back.
 */
#include "profile/ProfileKeys.h"

#include <array>
#include <charconv>

namespace mr {
namespace {
using namespace keys;
constexpr std::array kSaved{
    Cash,
    Gold,
    Xps,
    Rank,
    Energy,
    Level,
    Progression,
    Damagelvl,
    Zoomlvl,
    Planelvl,
    SelectedWeapon,
    UnlockDinoMode,
    IsMetaFisrtBuildDone,
    IsAllAds,
    IsRemoveAds,
    Sensitivity,
    SoundEffect,
    Music,
    Quality,
    GameOpenFirstTime,
    AllGunsUnlockPurchased,
    Cash_1_AdCounter,
    Cash_2_AdCounter,
    Cash_3_AdCounter,
    Cash_4_AdCounter,
    Gold_1_AdCounter,
    Gold_2_AdCounter,
    Gold_3_AdCounter,
    Gold_4_AdCounter,
    RemoveAds_AdCounter,
    UnlockAllLevel_AdCounter,
    UnlockAllGuns_AdCounter,
    UnlockEveryThings_AdCounter,
    InterstitialAdPlacement,
    BannerAdPlacement,
    RewardedAdPlacement,
    InterstitialAdsCount,
    RewardedAdsCount,
    TutorialStart,
    TutorialEnd,
    CustomIndex,
    LastRewardTime,
    LastReward,
    WorldRankFake,
    NotificationFirstShapeShift,
    IsGameRated,
};
}  // namespace

std::span<const PrefKey> savedKeys() {
    return kSaved;
}

// For a mode key the returned entry views the caller's characters, so it must not outlive them.
std::optional<PrefKey> findSavedKey(std::string_view key) {
    for (const PrefKey& k : kSaved)
        if (k.key == key) return k;
    if (key.starts_with(ModePrefix)) {
        const std::string_view digits = key.substr(ModePrefix.size());
        int mode = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), mode);
        // The whole rest must be a number: "ProtoTypeMode_12" passes, "ProtoTypeMode_12a" stops
        // before its end and "ProtoTypeMode_" has nothing to parse.
        if (ec == std::errc() && end == digits.data() + digits.size() && !digits.empty())
            return PrefKey{key, PrefType::Int, 0};
    }
    return std::nullopt;
}

std::string modeKey(int mode) {
    return std::string(ModePrefix) + std::to_string(mode);
}

const char* prefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    // Reached only by a value outside the enumerators.
    return "int";
}

}  // namespace mr
