#pragma once
// The one entry point through which the game shows full-screen and banner ads. It drives the
// mediation SDK and falls back to the ad network path (AdMediation, RewardedAdsController) whenever
// mediation has nothing ready or is switched off remotely; it reports every paid impression and
// grants rewards through Controller::ActionVideo. Failed loads are retried after 2^n seconds.

#include <string>

#include "platform/core/Component.h"
#include "platform/services/MediationSdk.h"

namespace mr {

class AdMediation;
class Services;

class AdsManager : public Component {
public:
    std::string MediationSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string AppOpenAdUnitId = "ENTER_AppOpen_AD_UNIT_ID_HERE";
    std::string BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    bool IsRewardedLoaded = false;
    bool _isBannerReady = false;
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    bool isRewardedIntestitial = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    BannerPosition maxBannerPosition = BannerPosition::BottomCenter;
    static inline AdsManager* Instance = nullptr;
    Ref<AdMediation> adMediation;

    // Retries wait 2^attempt seconds; the exponent stops here (about 18 h) so the delay never
    // overflows, while every delay a real session reaches stays 2, 4, 8, ...
    static constexpr int kMaxRetryExponent = 16;
    static double RetryDelaySeconds(int attempt);

    void ShowInterstitial(bool isRewardedInterstitial);
    void ShowRewardedAd();
    void ShowAdIfReady();
    // Whether ShowAdIfReady would put an app-open ad on screen now (the loading screen waits only then).
    bool AppOpenReady() const;
    void ShowBanner();
    void HideBanner();
    void HideBannerOnAppOpen();
    void LoadInterstitial();
    void LoadRewardedAd();
    // The privacy answer, handed to both SDKs (false: non-personalised ads).
    void SetUserConsent(bool granted);
    // The app went to the background (true) or came back (false).
    void OnApplicationPause(bool pause);

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    MediationSdk* sdk() const;
    Services* services() const;
    AdMediation* fallback() const;
    void onSdkInitialized();
    void initializeAppOpenAds();
    void initializeInterstitialAds();
    void initializeRewardedAds();
    void initializeBannerAds();
    void reportRevenue(AdFormat format, const MediationAdInfo& info);
    void failOver(const std::string& message);
    int lifecycleToken_ = 0;
};

}  // namespace mr
