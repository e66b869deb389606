#pragma once
// The player profile: the one object that lives for the whole run. Every property reads and writes
// the preference store on each access (nothing is cached), so the store is the save. It also holds
// the catalogue, the selected play mode and the entry points to the platform services: remote
// configuration, analytics events, rewarded ads and the menu's dialog.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/Analytics.h"
#include "platform/services/Dependencies.h"
#include "platform/services/RemoteConfig.h"
#include "profile/Achievement.h"
#include "profile/GameData.h"
#include "profile/ProfileKeys.h"

namespace mr {

class PrefsStore;
class Services;

class Controller : public Component {
public:
    using Data = GameData;

    static inline Controller* Instance = nullptr;  // the live profile; empty once it is destroyed

    Data data;                                    // the catalogue, authored content, read-only at run time
    int SelectedMode = 0;                         // index into data.Modes; not stored
    std::function<void(bool)> customActionVideo;  // the pending rewarded-ad result callback
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool servicesInitialized = false;

    // Filled in by other rooms: the menu's dialog, the engine settings SetSettings applies, and
    // the local notifications started after a successful fetch. Unset hooks do nothing.
    std::function<void(const std::string& title, const std::string& message, const std::string& buttonTitle,
                       std::function<void(bool)> callback, bool showCoinsIcon)>
        dialogHandler;
    std::function<void(int level)> applyQualityLevel;
    std::function<void(bool on)> applyMusic;
    std::function<void(bool on)> applySoundEffect;
    std::function<void()> initializeNotifications;

    // Replaces the catalogue and binds it to this profile (assigning data directly loses the binding
    // until the next catalogue lookup through the profile).
    void setData(Data value);

    void awake() override;
    void onDestroy() override;

    // Economy.
    int Cash() const { return readInt(keys::Cash); }
    void setCash(int value) { writeInt(keys::Cash, value); }
    int Gold() const { return readInt(keys::Gold); }
    void setGold(int value) { writeInt(keys::Gold, value); }
    int Energy() const { return readInt(keys::Energy); }
    void setEnergy(int value) { writeInt(keys::Energy, value); }
    // The balances with thousands grouping, for labels.
    std::string GetCash() const { return GetArrangeAmount(std::to_string(Cash())); }
    std::string GetGold() const { return GetArrangeAmount(std::to_string(Gold())); }

    // Experience: setting Xps at or above RequiredXps ranks up, as many times as it fits.
    int Xps() const { return readInt(keys::Xps); }
    void setXps(int value);
    int Rank() const { return readInt(keys::Rank); }
    void setRank(int value) { writeInt(keys::Rank, value); }
    int RequiredXps() const;  // 124 * Rank + 100

    // Levels. Level and SelectedLevel share one key; SelectedLevel reads it modulo 30.
    int Level() const { return readInt(keys::Level); }
    void setLevel(int value) { writeInt(keys::Level, value); }
    int SelectedLevel() const;
    void setSelectedLevel(int value) { writeInt(keys::Level, value); }
    int UnlockLevel() const;  // highest unlocked level index of SelectedMode
    void setUnlockLevel(int value);
    int Progression() const { return readInt(keys::Progression); }
    void setProgression(int value) { writeInt(keys::Progression, value); }

    // Upgrades and unlocks.
    int Damagelvl() const { return readInt(keys::Damagelvl); }
    void setDamagelvl(int value) { writeInt(keys::Damagelvl, value); }
    int Zoomlvl() const { return readInt(keys::Zoomlvl); }
    void setZoomlvl(int value) { writeInt(keys::Zoomlvl, value); }
    int Planelvl() const { return readInt(keys::Planelvl); }
    void setPlanelvl(int value) { writeInt(keys::Planelvl, value); }
    int SelectedWeapon() const { return readInt(keys::SelectedWeapon); }
    void setSelectedWeapon(int value) { writeInt(keys::SelectedWeapon, value); }
    int UnlockDinoMode() const { return readInt(keys::UnlockDinoMode); }
    void setUnlockDinoMode(int value) { writeInt(keys::UnlockDinoMode, value); }
    int IsMetaFisrtBuildDone() const { return readInt(keys::IsMetaFisrtBuildDone); }
    void setIsMetaFisrtBuildDone(int value) { writeInt(keys::IsMetaFisrtBuildDone, value); }
    bool IsAllAds() const { return readBool(keys::IsAllAds); }
    void setIsAllAds(bool value) { writeBool(keys::IsAllAds, value); }
    bool IsRemoveAds() const { return readBool(keys::IsRemoveAds); }
    void setIsRemoveAds(bool value) { writeBool(keys::IsRemoveAds, value); }

    // Settings.
    float Sensitivity() const;
    void setSensitivity(float value);
    bool SoundEffect() const { return readBool(keys::SoundEffect); }
    void setSoundEffect(bool value) { writeBool(keys::SoundEffect, value); }
    bool Music() const { return readBool(keys::Music); }
    void setMusic(bool value) { writeBool(keys::Music, value); }
    int Quality() const { return readInt(keys::Quality); }  // 0 HIGH, 1 MEDIUM, 2 LOW
    void setQuality(int value) { writeInt(keys::Quality, value); }
    // Applies quality, music and sound effects through the hooks; called once the first map has loaded.
    void SetSettings();

    // Rewarded ads watched towards an ad-priced pack; packs without a counter read 0 and ignore sets.
    int GetAdCounter(PackType type) const;
    void SetAdCounter(PackType type, int val);

    // Catalogue lookups (lists wrap their index; the catalogue must not be empty).
    const std::vector<Card>& Cards();
    const std::vector<Environment>& Environments();
    const std::vector<Weapon>& Weapons();
    const std::vector<Pack>& Packs();
    const Mode& getCurrentMode(int index);
    const Mode& getCurrentMode();
    const mr::Level& getCurrentLevel(int mode, int level);
    const mr::Level& getCurrentLevel();
    int selectedEnvironment();
    const Card& GetCard(CardType type);
    const Weapon& GetWeapon(WeaponType type);
    std::vector<int> GetEnvironmentCards(int envirID);

    // Marks every environment, and every card for the current environment, unlocked.
    void UnlockLevels();
    // Every weapon owned, Progression 7, "AllGunsUnlockPurchased" 1.
    void UnlockGuns();
    // One rewarded ad towards removing ads; the pack RemoveAds sets how many are needed.
    void OnRemoveAds();
    // "1234567" -> "1,234,567"; the input is a non-negative decimal integer.
    static std::string GetArrangeAmount(const std::string& amount);

    // Progress records for the achievement and statistic panels (see ProgressRecords): the lists
    // are refreshed from the store at every update.
    std::vector<Achievement::Item> achievements;
    std::vector<Statistic::Item> statistics;
    // Both add count to the stored record of the type (the two panels count the same things).
    void UpdateAchievement(Achievement::Type type, int count);
    void UpdateStatistic(Statistic::Type type, float count);
    // Marks achievement index collected; returns its gold reward, or 0 when it is not complete or
    // was collected already.
    int CollectAchievement(size_t index);
    void refreshRecords();

    // Rewarded ads: callback(true) once the reward is granted; not called when no ad can be shown.
    void RewardedVideo(std::function<void(bool)> callback, const std::string& Placement);
    void RewardedInterstitial(std::function<void(bool)> callback, const std::string& Placement);
    // The ad layer's grant: runs the pending callback, adds 30-64 experience, sends the video event.
    void ActionVideo(bool value);

    // The menu's one-button dialog; nothing shows without a handler.
    void ShowDialog(const std::string& title, const std::string& message, const std::string& buttonTitle,
                    std::function<void(bool)> callback = {}, bool showCoinsIcon = false);

    // Service start: dependency check, then analytics, remote defaults, connectivity event, fetch.
    void OnRemoteServices();
    void InitializeAnalyticsServices();
    std::shared_ptr<const FetchTask> FetchDataAsync();
    void FetchComplete(const FetchTask& task);
    void GetRemoteData();
    void CheckInterNet();
    void InitializeGameEvents();
    void FirstTimeEvent();

    // Analytics events; analytics-service events only once servicesInitialized.
    void CustomEvent(int progressionID);
    void CustomMetaEvent(int progressionID);
    void DesignEvent(const std::string& message);
    void DesignEvent(const std::string& message, bool pass);
    void TutorialEvent(const std::string& message);
    void InterEvent(const std::string& message);
    void VideoEvent(const std::string& message);
    void CustomFailOverEvent(const std::string& message);
    void errorEvent(const std::string& message);
    void AdsEvent(int action, int adType, const std::string& adsdk, const std::string& placement);

private:
    PrefsStore& prefs() const;
    Services* services() const;
    int readInt(const PrefKey& key) const;
    void writeInt(const PrefKey& key, int value);
    bool readBool(const PrefKey& key) const;
    void writeBool(const PrefKey& key, bool value);
    int levelCountOfSelectedMode();
    GameData& catalogue();  // data, bound to this profile
    // Sends a design event to game analytics and the same name to the analytics service.
    void sendBoth(const std::string& name);
    void sendAnalytics(const std::string& name);
    void requestRewarded(std::function<void(bool)> callback, const std::string& placement, bool interstitial);

    mutable std::unique_ptr<PrefsStore> fallbackPrefs_;  // only when no store was registered
};

}  // namespace mr
