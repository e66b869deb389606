#pragma once
// The platform services the game talks to, as one engine system: engine.addSystem<Services>(...),
// then engine.system<Services>()->analytics() and so on. Each service is an interface; the local
// stand-ins are installed by default and any of them can be replaced (the ad router, test fakes).

#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/AdNetworkSdk.h"
#include "platform/services/AdScreen.h"
#include "platform/services/AdSettings.h"
#include "platform/services/Analytics.h"
#include "platform/services/AppLifecycle.h"
#include "platform/services/Dependencies.h"
#include "platform/services/EventLog.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/MediationSdk.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/ServiceSettings.h"

namespace mr {

class Services : public EngineSystem {
public:
    // dataDir holds analytics.jsonl and notifications.json (empty: both stay in memory).
    Services(Engine& engine, ServiceSettings settings, const std::filesystem::path& dataDir);
    ~Services() override;

    const ServiceSettings& settings() const { return settings_; }
    EventLog& eventLog() { return eventLog_; }

    AnalyticsService& analytics() { return *analytics_; }
    GameAnalyticsService& gameAnalytics() { return *gameAnalytics_; }
    AttributionService& attribution() { return *attribution_; }
    RemoteConfigService& remoteConfig() { return *remoteConfig_; }
    DependencyCheck& dependencies() { return *dependencies_; }
    Reachability& reachability() { return reachability_; }
    // The ad router's rewarded entry point for the profile; none until a router installs one.
    RewardedAdService* rewardedAds() { return rewardedAds_.get(); }
    // The simulated ad SDKs and what they draw; adSettings() may be changed at run time.
    AdSettings& adSettings() { return adSettings_; }
    AdScreen& adScreen() { return *adScreen_; }
    MediationSdk& mediationSdk() { return *mediationSdk_; }
    AdNetworkSdk& adNetworkSdk() { return *adNetworkSdk_; }
    AppLifecycle& lifecycle() { return lifecycle_; }
    LocalNotifications& notifications() { return *notifications_; }
    // The system's short toast.
    void toast(const std::string& text) { adScreen_->toast(text); }

    void beforeUpdate() override;

    void setAnalytics(std::unique_ptr<AnalyticsService> s) { analytics_ = std::move(s); }
    void setGameAnalytics(std::unique_ptr<GameAnalyticsService> s) { gameAnalytics_ = std::move(s); }
    void setAttribution(std::unique_ptr<AttributionService> s) { attribution_ = std::move(s); }
    void setRemoteConfig(std::unique_ptr<RemoteConfigService> s) { remoteConfig_ = std::move(s); }
    void setDependencies(std::unique_ptr<DependencyCheck> s) { dependencies_ = std::move(s); }
    void setRewardedAds(std::unique_ptr<RewardedAdService> s) { rewardedAds_ = std::move(s); }

private:
    ServiceSettings settings_;
    EventLog eventLog_;
    Reachability reachability_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<GameAnalyticsService> gameAnalytics_;
    std::unique_ptr<AttributionService> attribution_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    std::unique_ptr<DependencyCheck> dependencies_;
    std::unique_ptr<RewardedAdService> rewardedAds_;
    AdSettings adSettings_;
    AppLifecycle lifecycle_;
    std::unique_ptr<AdScreen> adScreen_;
    std::unique_ptr<MediationSdk> mediationSdk_;
    std::unique_ptr<AdNetworkSdk> adNetworkSdk_;
    std::unique_ptr<LocalNotifications> notifications_;
};

}  // namespace mr
