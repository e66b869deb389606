#pragma once
// The save format: every fixed preference key of the profile, with its type and the default a fresh
// install reads. The profile's properties and the automation "pref" command both read this table.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mr {

enum class PrefType { Int, Float, String };

struct PrefKey {
    std::string_view key;
    PrefType type = PrefType::Int;
    int intDefault = 0;
    float floatDefault = 0.0f;
    std::string_view stringDefault = {};
};

namespace keys {
constexpr std::string_view game = "ProtoType";  // prefix of most profile keys

constexpr PrefKey Cash{"ProtoTypeCash"};
constexpr PrefKey Gold{"ProtoTypeGold"};
constexpr PrefKey Xps{"ProtoTypeXps", PrefType::Int, 2};
constexpr PrefKey Rank{"ProtoTypeRank", PrefType::Int, 1};
constexpr PrefKey Energy{"ProtoTypeEnergy", PrefType::Int, 9};
constexpr PrefKey Level{"ProtoTypeLevel"};
constexpr std::string_view ModePrefix = "ProtoTypeMode_";  // + mode index: UnlockLevel, default 0
constexpr PrefKey Progression{"ProtoTypeProgression"};
constexpr PrefKey Damagelvl{"ProtoTypeDamagelvl", PrefType::Int, 1};
constexpr PrefKey Zoomlvl{"ProtoTypeZoomlvl", PrefType::Int, 1};
constexpr PrefKey Planelvl{"ProtoTypePlanelvl", PrefType::Int, 1};
constexpr PrefKey SelectedWeapon{"ProtoTypeSelectedWeapon", PrefType::Int, 2};
constexpr PrefKey UnlockDinoMode{"ProtoTypeDinoModeUnlock"};
constexpr PrefKey IsMetaFisrtBuildDone{"ProtoTypeIsMetaFisrtBuildDone"};
constexpr PrefKey IsAllAds{"ProtoTypeIsAllAds"};
constexpr PrefKey IsRemoveAds{"RemoveAds"};
constexpr PrefKey Sensitivity{"ProtoTypeSensitivity", PrefType::Float, 0, 2.0f};
constexpr PrefKey SoundEffect{"ProtoTypeSoundEffect", PrefType::Int, 1};
constexpr PrefKey Music{"ProtoTypeMusic", PrefType::Int, 1};
constexpr PrefKey Quality{"ProtoTypeQuality"};
constexpr PrefKey GameOpenFirstTime{"GameOpenFirstTime"};
constexpr PrefKey AllGunsUnlockPurchased{"AllGunsUnlockPurchased"};

constexpr PrefKey Cash_1_AdCounter{"Cash_1_AdCounter"};
constexpr PrefKey Cash_2_AdCounter{"Cash_2_AdCounter"};
constexpr PrefKey Cash_3_AdCounter{"Cash_3_AdCounter"};
constexpr PrefKey Cash_4_AdCounter{"Cash_4_AdCounter"};
constexpr PrefKey Gold_1_AdCounter{"Gold_1_AdCounter"};
constexpr PrefKey Gold_2_AdCounter{"Gold_2_AdCounter"};
constexpr PrefKey Gold_3_AdCounter{"Gold_3_AdCounter"};
constexpr PrefKey Gold_4_AdCounter{"Gold_4_AdCounter"};
constexpr PrefKey RemoveAds_AdCounter{"RemoveAds_AdCounter"};
constexpr PrefKey UnlockAllLevel_AdCounter{"UnlockAllLevel_AdCounter"};
constexpr PrefKey UnlockAllGuns_AdCounter{"UnlockAllGuns_AdCounter"};
constexpr PrefKey UnlockEveryThings_AdCounter{"UnlockEveryThings_AdCounter"};

// Keys other rooms own, listed so that the save format is complete in one place.
constexpr PrefKey InterstitialAdPlacement{"InterstitialAdPlacement", PrefType::String, 0, 0.0f, "default"};
constexpr PrefKey BannerAdPlacement{"BannerAdPlacement", PrefType::String, 0, 0.0f, "default"};
constexpr PrefKey RewardedAdPlacement{"RewardedAdPlacement", PrefType::String, 0, 0.0f, "default"};
constexpr PrefKey InterstitialAdsCount{"InterstitialAdsCount"};
constexpr PrefKey RewardedAdsCount{"RewardedAdsCount"};
constexpr PrefKey TutorialStart{"TutorialStart"};
constexpr PrefKey TutorialEnd{"TutorialEnd"};
constexpr PrefKey CustomIndex{"CustomIndex"};
constexpr PrefKey LastRewardTime{"LastRewardTime", PrefType::String};
constexpr PrefKey LastReward{"LastReward"};
constexpr PrefKey WorldRankFake{"WorldRankFake", PrefType::Int, 980};
constexpr PrefKey NotificationFirstShapeShift{"NotificationFirstShapeShift"};
constexpr PrefKey IsGameRated{"IsGameRated"};
}  // namespace keys

// Every fixed-name key above, in table order.
std::span<const PrefKey> savedKeys();
// The entry for a key of the save format, "ProtoTypeMode_<n>" included; nothing for other keys.
std::optional<PrefKey> findSavedKey(std::string_view key);
// "ProtoTypeMode_" + mode in decimal.
std::string modeKey(int mode);
const char* prefTypeName(PrefType type);

}  // namespace mr
