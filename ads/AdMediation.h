#pragma once
// The ad network fallback: keeps one interstitial, one rewarded and one app-open ad of the ad
// network SDK loaded, shows them on request, counts closed interstitials and earned rewards, grants
// rewards through the profile and reports every paid impression. The SDK calls back off the main
// thread; every callback hands its work to the main thread before it touches anything.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/AdNetworkSdk.h"

namespace mr {

class Services;

class AdMediation : public Component {
public:
    enum class RequestFloorType { Mediation = 0, High = 1, Meduim = 2, AllPrice = 3 };

    static inline AdMediation* Instance = nullptr;

    std::shared_ptr<NetworkAd> interstitial;
    std::shared_ptr<NetworkAd> rewardedAd;
    std::string interstitialID, rewardedAdID, AppOpen_ID, appId;  // from AdIds
    RequestFloorType FloorType = RequestFloorType::AllPrice;
    RequestFloorType RewardedFloorType = RequestFloorType::AllPrice;
    bool isInterstialAdPresent = false;  // a full-screen ad showed since the last resume
    bool IsShownBanner = false;          // the game wants the banner visible
    bool IsBannerShowRequested = false;
    bool isShowingAd = false;       // an app-open ad of the ad network is on screen
    std::shared_ptr<NetworkAd> ad;  // the loaded app-open ad
    bool toggle = true;             // app-open ads may show now; off for 1 s after each show

    static void RequestInterstitial();
    static bool IsInterstitialReady(RequestFloorType type, bool checkAny);
    static void ShowInterstitial();
    static bool ShowRewarded();
    static void CreateAndLoadRewardedAd();
    static void ReportRevenue(const AdValue& adValue, const std::string& adType);

    void LoadAdAppOpen();
    void ShowAppOpenAd();
    void CallToggleAfterSecond();
    void AppOpenToggle();

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    AdNetworkSdk* sdk() const;
    Services* services() const;
    void onInitialized();
    void attachInterstitial();
    void attachRewarded(const std::shared_ptr<NetworkAd>& unit);
    void attachAppOpen();
    // Runs work on the main thread if this component still exists then.
    void onMain(std::function<void(AdMediation&)> work);
};

}  // namespace mr
