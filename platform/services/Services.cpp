#include "platform/services/Services.h"

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalRemoteConfig.h"

namespace mr {

Services::Services(Engine& engine, ServiceSettings settings, const std::filesystem::path& dataDir)
    : settings_(std::move(settings)), eventLog_(dataDir), reachability_(settings_.networkReachable) {
    analytics_ = std::make_unique<LocalAnalytics>(eventLog_);
    gameAnalytics_ = std::make_unique<LocalGameAnalytics>(eventLog_);
    attribution_ = std::make_unique<LocalAttribution>(eventLog_);
    remoteConfig_ = std::make_unique<LocalRemoteConfig>(
        engine.dispatcher(), settings_.remoteConfigFile(engine.resources().root()), &reachability_);
    // An unrecognised status is logged and replaced by Available, so construction goes on.
    auto status = parseDependencyStatus(settings_.dependencyStatus);
    if (!status)
        MR_LOG_WARN(
            "SERVICES: unknown remoteServices.dependencyStatus '%s' in settings.json; using Available",
            settings_.dependencyStatus.c_str());
    dependencies_ = std::make_unique<LocalDependencyCheck>(engine.dispatcher(),
                                                           status.value_or(DependencyStatus::Available));
    // contains() is asked first because operator[] on a non-const json object would insert a null
    // entry for a missing key.
    adSettings_ =
        AdSettings::fromJson(settings_.raw.contains("ads") ? settings_.raw["ads"] : nlohmann::json());
    adScreen_ = std::make_unique<AdScreen>(engine, adSettings_, lifecycle_);
    mediationSdk_ = std::make_unique<MediationSdk>(engine, adSettings_.mediation, adSettings_, *adScreen_);
    adNetworkSdk_ = std::make_unique<AdNetworkSdk>(engine, adSettings_.adNetwork, adSettings_, *adScreen_);
    notifications_ = std::make_unique<LocalNotifications>(dataDir, settings_.notificationPermission);
}

void Services::beforeUpdate() {
    mediationSdk_->update();
    adNetworkSdk_->update();
    adScreen_->update();
}

// Members are destroyed in reverse order of declaration, so the SDKs go before the screen they
// were given.
Services::~Services() = default;

}  // namespace mr
