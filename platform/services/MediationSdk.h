#pragma once
// The simulated mediation ad SDK: one set of ad units behind which several ad networks compete.
// Consent, SDK key, initialise; per format load / is-ready / show with an optional placement; a
// banner created at a position; events for every outcome, revenue as a double with the network's
// name and the unit id. Loads finish after the settings' latency and succeed at the format's fill
// rate. Every event arrives on the main thread, from the frame loop.

#include <functional>
#include <glm/vec4.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/AdSettings.h"
#include "platform/services/DueCalls.h"

namespace mr {

class AdScreen;

struct MediationAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "APPOPEN", "BANNER"
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0.0;  // USD
};

enum class BannerPosition { TopCenter, BottomCenter };

class MediationSdk {
public:
    using InfoEvent = std::function<void(const std::string& adUnitId, const MediationAdInfo& info)>;
    using ErrorEvent = std::function<void(const std::string& adUnitId, int errorCode)>;
    struct Events {
        InfoEvent OnAdLoadedEvent;
        ErrorEvent OnAdLoadFailedEvent;
        std::function<void(const std::string&, int errorCode, const MediationAdInfo&)> OnAdDisplayFailedEvent;
        InfoEvent OnAdDisplayedEvent;
        InfoEvent OnAdClickedEvent;
        InfoEvent OnAdHiddenEvent;
        InfoEvent OnAdReceivedRewardEvent;
        InfoEvent OnAdRevenuePaidEvent;
    };

    MediationSdk(Engine& engine, AdSdkBehaviour& behaviour, const AdSettings& settings, AdScreen& screen);

    void SetHasUserConsent(bool granted);
    bool HasUserConsent() const { return consent_; }
    void SetSdkKey(const std::string& key);
    std::function<void()> OnSdkInitializedEvent;
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    Events& events(AdFormat format) { return events_[static_cast<int>(format)]; }
    void LoadAd(AdFormat format, const std::string& adUnitId);
    bool IsAdReady(AdFormat format, const std::string& adUnitId) const;
    void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement = "");

    void CreateBanner(const std::string& adUnitId, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, glm::vec4 colour);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);

    // What scripts and tests read: loaded units per format, loads under way, the last key.
    bool loaded(AdFormat format) const { return units_[static_cast<int>(format)].loaded; }
    bool loading(AdFormat format) const { return units_[static_cast<int>(format)].loading; }
    int loadRequests(AdFormat format) const { return units_[static_cast<int>(format)].requests; }
    const std::string& sdkKey() const { return sdkKey_; }

    void update();  // every frame, from Services: delivers what is due

private:
    struct Unit {
        std::string id;
        bool loaded = false, loading = false;
        int requests = 0;
        std::string network;
    };
    void later(double seconds, std::function<void()> fn);
    bool roll(double chance);
    MediationAdInfo infoFor(AdFormat format, const std::string& unitId, const std::string& placement) const;

    Engine& engine_;
    AdSdkBehaviour& behaviour_;
    const AdSettings& settings_;
    AdScreen& screen_;
    std::mt19937 random_{20240917u};
    Events events_[kAdFormatCount];
    Unit units_[kAdFormatCount];
    DueCalls due_;
    bool consent_ = false, initialized_ = false, initializing_ = false;
    bool bannerShown_ = false;
    glm::vec4 bannerColour_{0.0f};
    std::string sdkKey_;
    int networkTurn_ = 0;
};

}  // namespace mr
