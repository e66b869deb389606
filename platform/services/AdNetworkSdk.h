#pragma once
// The simulated ad network SDK, used directly when mediation has nothing: interstitial, rewarded
// and app-open units built from a unit id, loaded with an empty request, shown in the window; paid
// events carry the value in micros with a currency code. Like the real SDK it calls back off the
// main thread (a worker thread per delivery; the frame waits for it), so the game must hand its
// work to the main thread with RunOnMainThread before touching game state.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/services/AdSettings.h"
#include "platform/services/DueCalls.h"

namespace mr {

class AdScreen;
class AdNetworkSdk;

struct AdValue {
    int64_t Value = 0;  // micros of the currency
    std::string CurrencyCode;
};

// One ad unit: an interstitial, a rewarded ad or a loaded app-open ad.
class NetworkAd : public std::enable_shared_from_this<NetworkAd> {
public:
    NetworkAd(AdNetworkSdk& sdk, AdFormat format, std::string unitId)
        : sdk_(sdk), format_(format), unitId_(std::move(unitId)) {}
    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }

    void LoadAd();  // an empty request
    bool IsLoaded() const { return loaded_; }
    void Show();
    void Destroy();
    bool destroyed() const { return destroyed_; }

    // Called on an SDK worker thread.
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdFullScreenContentOpened;  // opening / presented
    std::function<void()> OnAdFullScreenContentClosed;  // closed / dismissed
    std::function<void(const std::string& message)> OnAdFullScreenContentFailed;
    std::function<void()> OnUserEarnedReward;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void(const AdValue& value)> OnAdPaid;

private:
    friend class AdNetworkSdk;
    AdNetworkSdk& sdk_;
    AdFormat format_;
    std::string unitId_;
    bool loaded_ = false, loading_ = false, destroyed_ = false;
};

enum class ScreenOrientation { Portrait, Landscape };

class AdNetworkSdk {
public:
    AdNetworkSdk(Engine& engine, AdSdkBehaviour& behaviour, const AdSettings& settings, AdScreen& screen);
    ~AdNetworkSdk();

    void Initialize(std::function<void()> onComplete);
    bool initialized() const { return initialized_; }
    // Consent from the privacy answer: false asks for non-personalised ads.
    void SetPersonalisedAds(bool personalised);
    bool personalisedAds() const { return personalised_; }
    // Hands work to the main thread (it runs at the start of the next frame).
    void RunOnMainThread(std::function<void()> fn);

    std::shared_ptr<NetworkAd> CreateInterstitial(const std::string& unitId);
    std::shared_ptr<NetworkAd> CreateRewarded(const std::string& unitId);
    // Loads an app-open ad; the callback gets the ad, or none and an error message.
    void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                     std::function<void(std::shared_ptr<NetworkAd>, const std::string& error)> onLoaded);

    // Scripts and tests: how many of each format are loaded now and how many loads were asked for.
    int loadedCount(AdFormat format) const;
    int loadRequests(AdFormat format) const { return requests_[static_cast<int>(format)]; }
    bool lastDeliveryOffMainThread() const { return offMainThread_; }

    void update();  // every frame, from Services: delivers what is due

private:
    friend class NetworkAd;
    void later(double seconds, std::function<void()> fn);
    // Runs a callback on a worker thread and waits for it.
    void deliver(const std::function<void()>& callback);
    void startLoad(const std::shared_ptr<NetworkAd>& ad, std::function<void(bool, const std::string&)> done);
    void show(const std::shared_ptr<NetworkAd>& ad);
    bool roll(double chance);

    Engine& engine_;
    AdSdkBehaviour& behaviour_;
    const AdSettings& settings_;
    AdScreen& screen_;
    std::mt19937 random_{20240918u};
    DueCalls due_;
    std::vector<std::weak_ptr<NetworkAd>> units_;
    int requests_[kAdFormatCount] = {};
    bool initialized_ = false, personalised_ = true, offMainThread_ = false;
};

}  // namespace mr
