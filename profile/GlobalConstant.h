#pragma once
// Remote flags and numbers, with built-in values until a fetch has been activated. Read on the main
// thread as plain values; written only by Controller::GetRemoteData (and reset for a fresh run).

#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <variant>

namespace mr {

struct GlobalConstant {
    static inline bool AdsON = true;
    static inline bool IsAdIcon = true;
    static inline bool isMediation = true;
    static inline bool IsAppOpenOnStart = false;
    static inline bool isMediationBanner = true;
    static inline bool isAppOpen = false;
    static inline bool isFreeCashBtn = false;
    static inline bool isFreeCashMeta = false;
    static inline bool isMetaOn = true;
    static inline bool isAlternateLevelAd = false;
    static inline int adAfterLevel = 0;
    static inline int bonusAfterLevel = 1000;  // not remote
    static inline int reviewAfterLevel = 4;
    static inline bool adOnContinueProgression = false;
    static inline bool IsNewAI = true;
    static inline bool IsImmersiveAds = false;
    static inline bool IsAudioAds = false;
    static inline int speedCarPlayer = 9;
    static inline int speedZombieTruckPlayer = 8;
    static inline float MetaAdTimeLimit = 40.0f;  // seconds
    static inline bool fakeLeaderBoard = true;
    static inline int envChangeAfterLevel = 0;
    static inline bool IsSuperCharacterActive = true;
    static inline bool IsNotificationOn = true;

    // Back to the values before any fetch.
    static void reset();
    // Tuning a publisher or tester sets in settings.json under "tuning" (not remote):
    // "bonusAfterLevel" (a whole number >= 0; every (n+1)-th level is a bonus level). A value of
    // the wrong kind is logged and the built-in one stays.
    static void applyTuning(const nlohmann::json& settings);

    // One remote key: where it goes and what the remote side returns when it has no value.
    // A float field is fetched as an integer number of seconds.
    struct RemoteField {
        const char* key;
        std::variant<bool*, int*, float*> field;
        std::variant<bool, int> remoteDefault;
    };
    static std::span<const RemoteField> remoteFields();
    // key -> remote default for every remote field, as registered with the remote service.
    static nlohmann::json remoteDefaults();
    // Stores a fetched value into its field; false (and the field unchanged) when the value has
    // the wrong type or does not fit. why says what was wrong.
    static bool apply(const RemoteField& f, const nlohmann::json& value, std::string& why);
    // The field's current value as the log shows it ("true", "40").
    static std::string describe(const RemoteField& f);
};

}  // namespace mr
