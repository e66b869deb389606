/*
 * Chooses where each ad comes from: the mediation SDK when it has one ready, otherwise AdMediation
 * or RewardedAdsController. awake claims Instance, fills the ids, listens for pauses and installs
 * the two seams; start hands over consent and the key, then initialises the SDK, whose callback
 * sets each format's events and first loads. From there the events drive reloads, rewards and
 * revenue reports. Flags on AdMediation (toggle, IsShownBanner, isInterstialAdPresent) keep both
 * sources from getting in each other's way.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdMediation.h"
#include "ads/AdRouter.h"
#include "ads/AttributionReporter.h"
#include "ads/PrivacyPolicy.h"
#include "ads/RewardedAdsController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "profile/ProfileKeys.h"

namespace mr {

namespace {
// What the rooms below the router reach it through.
class RouterSeam : public AdRouter {
public:
    // Instance is looked up on each call, because this object belongs to the engine's slot and can
    // outlast the AdsManager. Without one the request is dropped.
    void ShowAdIfReady() override {
        if (AdsManager::Instance) AdsManager::Instance->ShowAdIfReady();
    }
    bool AppOpenReady() const override {
        // Without a router the answer is false, so the loading screen does not wait for an ad that
        // nobody would show.
        return AdsManager::Instance && AdsManager::Instance->AppOpenReady();
    }
    void LoadInterstitial() override {
        if (AdsManager::Instance) AdsManager::Instance->LoadInterstitial();
    }
    void LoadRewardedAd() override {
        if (AdsManager::Instance) AdsManager::Instance->LoadRewardedAd();
    }
    void ShowBanner() override {
        if (AdsManager::Instance) AdsManager::Instance->ShowBanner();
    }
    void HideBanner() override {
        if (AdsManager::Instance) AdsManager::Instance->HideBanner();
    }
    void SetUserConsent(bool granted) override {
        if (AdsManager::Instance) AdsManager::Instance->SetUserConsent(granted);
    }
    void ShowInterstitial(bool isRewardedInterstitial) override {
        if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial(isRewardedInterstitial);
    }
};

// The profile's rewarded calls. The router grants through Controller::ActionVideo itself, which is
// what the profile's granted() would do, so granted() is not kept.
class RewardedSeam : public RewardedAdService {
public:
    // True says that the request was passed on, not that an ad is showing: ShowRewardedAd may
    // still end in a toast or find nothing ready.
    bool showRewarded(const std::string&, std::function<void()>) override {
        if (!AdsManager::Instance) return false;
        AdsManager::Instance->ShowRewardedAd();
        return true;
    }
    bool showRewardedInterstitial(const std::string&, std::function<void()>) override {
        if (!AdsManager::Instance) return false;
        // true marks the interstitial as rewarded, so closing the mediated ad grants the reward.
        AdsManager::Instance->ShowInterstitial(true);
        return true;
    }
};

void addOne(Engine& engine, const PrefKey& key) {
    if (PrefsStore* p = engine.system<PrefsStore>())
        p->setInt(std::string(key.key), p->getInt(std::string(key.key), 0) + 1);
}

std::string stored(Engine& engine, const PrefKey& key) {
    PrefsStore* p = engine.system<PrefsStore>();
    return p ? p->getString(std::string(key.key), std::string(key.stringDefault))
             : std::string(key.stringDefault);
}

void grant() {
    if (Controller* c = Controller::Instance) c->ActionVideo(true);
}
}  // namespace

double AdsManager::RetryDelaySeconds(int attempt) {
    // Doubles with each attempt: 0 gives 1 second, 1 gives 2, 2 gives 4, until kMaxRetryExponent
    // caps it. A negative attempt counts as 0.
    return std::ldexp(1.0, std::clamp(attempt, 0, kMaxRetryExponent));
}

void AdsManager::awake() {
    // A second router gives up its object before it subscribes, so one resume is not handled
    // twice.
    if (Instance && Instance != this) {
        gameObject().destroy();
        return;
    }
    Instance = this;
    engine().scenes().dontDestroyOnLoad(gameObject());
    if (Services* s = services()) {
        const AdSettings& ads = s->adSettings();
        // A key, interstitial id or rewarded id set beforehand wins over the settings, while the
        // app-open and banner ids below are taken from the settings regardless.
        if (MediationSdkKey.empty()) MediationSdkKey = ads.mediationSdkKey;
        if (InterstitialAdUnitId.empty()) InterstitialAdUnitId = ads.mediationInterstitialUnitId;
        if (RewardedAdUnitId.empty()) RewardedAdUnitId = ads.mediationRewardedUnitId;
        AppOpenAdUnitId = ads.mediationAppOpenUnitId;
        BannerAdUnitId = ads.mediationBannerUnitId;
        // The token is kept because onDestroy needs it to unsubscribe.
        lifecycleToken_ = s->lifecycle().subscribe([self = ref<AdsManager>()](bool paused) {
            if (self) self->OnApplicationPause(paused);
        });
        // A rewarded service that is already set stays in place, as does a router installed before
        // the line below.
        if (!s->rewardedAds()) s->setRewardedAds(std::make_unique<RewardedSeam>());
    }
    AdRouter::installUnlessSet(engine(), std::make_unique<RouterSeam>());
}

void AdsManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
    if (Services* s = services()) {
        s->lifecycle().unsubscribe(lifecycleToken_);
        MediationSdk& m = s->mediationSdk();
        m.OnSdkInitializedEvent = nullptr;
        for (int f = 0; f < kAdFormatCount; ++f) m.events(static_cast<AdFormat>(f)) = {};
    }
}

Services* AdsManager::services() const {
    return engine().system<Services>();
}

MediationSdk* AdsManager::sdk() const {
    Services* s = services();
    return s ? &s->mediationSdk() : nullptr;
}

AdMediation* AdsManager::fallback() const {
    // The assigned component comes first, then whichever AdMediation is live. The result can be
    // null, so callers test it.
    if (AdMediation* m = adMediation.get()) return m;
    return AdMediation::Instance;
}

void AdsManager::failOver(const std::string& message) {
    if (Controller* c = Controller::Instance) c->CustomFailOverEvent(message);
}

void AdsManager::SetUserConsent(bool granted) {
    // Both SDKs get the same answer, since either of them may supply the next ad.
    if (Services* s = services()) {
        s->mediationSdk().SetHasUserConsent(granted);
        s->adNetworkSdk().SetPersonalisedAds(granted);
    }
}

void AdsManager::start() {
    MediationSdk* m = sdk();
    if (!m) {
        MR_LOG_WARN("ADS: no platform services; the ad router shows nothing this run");
        return;
    }
    // The stored privacy answer when there is one; asking comes later and hands its answer over.
    PrefsStore* p = engine().system<PrefsStore>();
    // Evaluates to false only for a stored "No"; with no store, no key or another text it passes
    // true. It comes before InitializeSdk, so the SDK knows the answer when it starts.
    SetUserConsent(!(p && p->hasKey(PrivacyPolicy::kKey) && p->getString(PrivacyPolicy::kKey) == "No"));
    // Set before InitializeSdk, so the callback is not missed even if initialisation finishes at
    // once.
    m->OnSdkInitializedEvent = [self = ref<AdsManager>()] {
        if (self) self->onSdkInitialized();
    };
    m->SetSdkKey(MediationSdkKey);
    m->InitializeSdk();
}

// The first loads have to start from here, because LoadInterstitial and LoadRewardedAd return
// without loading until the SDK reports that it is initialised.
void AdsManager::onSdkInitialized() {
    MR_LOG_INFO("MAX SDK Initialized");
    initializeAppOpenAds();
    initializeInterstitialAds();
    initializeRewardedAds();
    initializeBannerAds();
}

// ---- app-open

void AdsManager::initializeAppOpenAds() {
    // sdk() is not tested in these four setup methods, because they are reached through the SDK's
    // own callback.
    MediationSdk::Events& e = sdk()->events(AdFormat::AppOpen);
    e.OnAdHiddenEvent = [self = ref<AdsManager>()](const std::string&, const MediationAdInfo&) {
        if (!self) return;
        AdMediation* m = self->fallback();
        // The banner was hidden for the ad but IsShownBanner was left alone, so it returns only if
        // the game still wants it.
        if (m && m->IsShownBanner) self->ShowBanner();
        self->sdk()->LoadAd(AdFormat::AppOpen, self->AppOpenAdUnitId);
    };
    e.OnAdRevenuePaidEvent = [self = ref<AdsManager>()](const std::string&, const MediationAdInfo& info) {
        if (self) self->reportRevenue(AdFormat::AppOpen, info);
    };
    // The handlers are set either way; the flag decides only whether an ad is fetched ahead.
    if (GlobalConstant::isAppOpen) sdk()->LoadAd(AdFormat::AppOpen, AppOpenAdUnitId);
}

void AdsManager::ShowAdIfReady() {
    MR_LOG_INFO("AppOPenCalled");
    if (!GlobalConstant::isAppOpen) return;
    if (Controller* c = Controller::Instance; c && c->IsRemoveAds()) return;  // ads bought away
    MediationSdk* m = sdk();
    AdMediation* fb = fallback();
    if (!m) return;
    // When the mediated ad is ready, the method ends here even if toggle holds it back, so the
    // fallback is not tried as well. Without an AdMediation there is no toggle, and the mediated
    // ad is not shown.
    if (m->IsAdReady(AdFormat::AppOpen, AppOpenAdUnitId)) {
        if (fb && fb->toggle) {
            HideBannerOnAppOpen();
            m->ShowAd(AdFormat::AppOpen, AppOpenAdUnitId);
            fb->CallToggleAfterSecond();
        }
        return;
    }
    // The mediated load serves a later call, while the fallback gets its chance now. The failure
    // is reported whether or not the fallback shows something.
    m->LoadAd(AdFormat::AppOpen, AppOpenAdUnitId);
    if (fb) fb->ShowAppOpenAd();
    failOver("AppOpenLoadFailed");
}

// Asks the same questions as ShowAdIfReady but changes nothing: no load starts and the banner
// stays as it is. A false toggle also gives false, so a caller does not wait for an ad that would
// be held back.
bool AdsManager::AppOpenReady() const {
    if (!GlobalConstant::isAppOpen) return false;
    if (Controller* c = Controller::Instance; c && c->IsRemoveAds()) return false;
    const AdMediation* fb = fallback();
    if (!fb || !fb->toggle) return false;
    const MediationSdk* m = sdk();
    if (m && m->IsAdReady(AdFormat::AppOpen, AppOpenAdUnitId)) return true;
    return fb->ad && !fb->isShowingAd;  // the fallback's own app-open ad
}

void AdsManager::OnApplicationPause(bool pause) {
    if (pause) return;
    AdMediation* fb = fallback();
    // A full-screen ad uses up one resume. After ShowInterstitial sets the flag, the next resume
    // only clears it, and the one after that may show an app-open ad again.
    if (fb && fb->isInterstialAdPresent) {
        fb->isInterstialAdPresent = false;
        return;
    }
    ShowAdIfReady();
}

// ---- interstitial

void AdsManager::initializeInterstitialAds() {
    MediationSdk::Events& e = sdk()->events(AdFormat::Interstitial);
    e.OnAdLoadedEvent = [self = ref<AdsManager>()](const std::string&, const MediationAdInfo&) {
        // A successful load starts the delays over, so the next failure waits 2 seconds again,
        // however long the last wait was.
        if (self) self->interstitialRetryAttempt = 0;
    };
    e.OnAdLoadFailedEvent = [self = ref<AdsManager>()](const std::string&, int code) {
        if (!self) return;
        MR_LOG_INFO("Interstitial failed to load with error code: %d", code);
        // Raised before the delay is computed, so the first failure waits 2 seconds, not 1. The
        // cap keeps the counter from growing through a long spell offline.
        self->interstitialRetryAttempt = std::min(self->interstitialRetryAttempt + 1, kMaxRetryExponent);
        // The final true makes the wait run on unscaled time, so a paused race does not hold up
        // the retry.
        self->invoke(
            "LoadInterstitial", static_cast<float>(RetryDelaySeconds(self->interstitialRetryAttempt)),
            [s = self.get()] { s->LoadInterstitial(); }, true);
    };
    e.OnAdDisplayFailedEvent = [self = ref<AdsManager>()](const std::string&, int code,
                                                          const MediationAdInfo&) {
        if (!self) return;
        MR_LOG_INFO("Interstitial failed to display with error code: %d", code);
        // A display failure loads again at once and leaves the retry counter alone, since that
        // counter tracks failed loads only.
        self->LoadInterstitial();
    };
    e.OnAdHiddenEvent = [self = ref<AdsManager>()](const std::string&, const MediationAdInfo&) {
        if (!self) return;
        MR_LOG_INFO("Interstitial dismissed");
        addOne(self->engine(), keys::InterstitialAdsCount);
        AttributionReporter::Interstitial();
        // An interstitial has no earned-reward handler here, so closing it is what pays out. The
        // flag comes from the latest ShowInterstitial call.
        if (self->isRewardedIntestitial) grant();
        // self is tested again because grant() runs Controller code, after which the router may no
        // longer exist.
        if (self) self->LoadInterstitial();
    };
    e.OnAdDisplayedEvent = [](const std::string&, const MediationAdInfo&) {};
    e.OnAdRevenuePaidEvent = [self = ref<AdsManager>()](const std::string&, const MediationAdInfo& info) {
        if (self) self->reportRevenue(AdFormat::Interstitial, info);
    };
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    MediationSdk* m = sdk();
    // These guards make the call harmless at any time: it does nothing before initialisation or
    // while an ad is already waiting, so callers need not check first.
    if (!m || !m->IsInitialized() || m->IsAdReady(AdFormat::Interstitial, InterstitialAdUnitId)) return;
    m->LoadAd(AdFormat::Interstitial, InterstitialAdUnitId);
}

void AdsManager::ShowInterstitial(bool isRewardedInterstitial) {
    // Kept in a member because the reward is decided later, in the hidden event.
    isRewardedIntestitial = isRewardedInterstitial;
    if (!GlobalConstant::AdsON) return;
    // With mediation switched off, the ad network is asked directly and the mediated unit is
    // neither shown nor loaded here.
    if (!GlobalConstant::isMediation) {
        AdMediation::ShowInterstitial();
        return;
    }
    MediationSdk* m = sdk();
    if (m && m->IsAdReady(AdFormat::Interstitial, InterstitialAdUnitId)) {
        // Set before ShowAd, so the resume that follows the ad already finds the flag.
        if (AdMediation* fb = fallback()) fb->isInterstialAdPresent = true;
        AttributionReporter::Impression("Max_interstitail_count");
        m->ShowAd(AdFormat::Interstitial, InterstitialAdUnitId);
        return;
    }
    failOver("Max_InterstitialLoadFailed");
    // checkAny is true, so the ad network's single unit decides. A miss also starts its load, and
    // with the mediated load below both sources are being refilled for the next request.
    if (AdMediation::IsInterstitialReady(AdMediation::RequestFloorType::AllPrice, true))
        AdMediation::ShowInterstitial();
    else
        failOver("AdMob_InterstitialLoadFailed");
    LoadInterstitial();
}

// ---- rewarded

void AdsManager::initializeRewardedAds() {
    MediationSdk::Events& e = sdk()->events(AdFormat::Rewarded);
    e.OnAdLoadedEvent = [self = ref<AdsManager>()](const std::string&, const MediationAdInfo&) {
        if (!self) return;
        self->rewardedRetryAttempt = 0;
        // Follows load results only: a load sets it, a failed load clears it, and showing the ad
        // leaves it as it is.
        self->IsRewardedLoaded = true;
    };
    e.OnAdLoadFailedEvent = [self = ref<AdsManager>()](const std::string&, int code) {
        if (!self) return;
        MR_LOG_INFO("Rewarded ad failed to load with error code: %d", code);
        self->IsRewardedLoaded = false;
        self->rewardedRetryAttempt = std::min(self->rewardedRetryAttempt + 1, kMaxRetryExponent);
        // Follows the same doubling as the interstitial but has its own counter, so trouble with
        // one format does not slow the other.
        self->invoke(
            "LoadRewardedAd", static_cast<float>(RetryDelaySeconds(self->rewardedRetryAttempt)),
            [s = self.get()] { s->LoadRewardedAd(); }, true);
    };
    e.OnAdDisplayFailedEvent = [self = ref<AdsManager>()](const std::string&, int code,
                                                          const MediationAdInfo&) {
        if (!self) return;
        MR_LOG_INFO("Rewarded ad failed to display with error code: %d", code);
        self->LoadRewardedAd();
    };
    e.OnAdDisplayedEvent = [](const std::string&, const MediationAdInfo&) {};
    e.OnAdClickedEvent = [](const std::string&, const MediationAdInfo&) {};
    e.OnAdHiddenEvent = [self = ref<AdsManager>()](const std::string&, const MediationAdInfo&) {
        if (!self) return;
        MR_LOG_INFO("Rewarded ad dismissed");
        // Dismissing the ad grants nothing; it only fetches the next one. A player who leaves
        // before the reward event gets no reward.
        self->LoadRewardedAd();
    };
    // The count, the attribution report and the grant hang on this event, whatever order it and
    // the hidden event arrive in.
    e.OnAdReceivedRewardEvent = [self = ref<AdsManager>()](const std::string&, const MediationAdInfo&) {
        if (!self) return;
        addOne(self->engine(), keys::RewardedAdsCount);
        AttributionReporter::Rewarded();
        grant();
    };
    e.OnAdRevenuePaidEvent = [self = ref<AdsManager>()](const std::string&, const MediationAdInfo& info) {
        if (self) self->reportRevenue(AdFormat::Rewarded, info);
    };
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    MediationSdk* m = sdk();
    if (!m || !m->IsInitialized() || m->IsAdReady(AdFormat::Rewarded, RewardedAdUnitId)) return;
    m->LoadAd(AdFormat::Rewarded, RewardedAdUnitId);
}

void AdsManager::ShowRewardedAd() {
    // Here the player is told why nothing happens, as a reward button was probably pressed;
    // ShowInterstitial stays silent in the same case.
    if (!GlobalConstant::AdsON) {
        if (Services* s = services()) s->toast("Reward is not Loaded yet");
        return;
    }
    if (!GlobalConstant::isMediation) {
        if (RewardedAdsController::Instance) RewardedAdsController::Instance->ShowRewardedAd();
        return;
    }
    MediationSdk* m = sdk();
    if (m && m->IsAdReady(AdFormat::Rewarded, RewardedAdUnitId)) {
        if (AdMediation* fb = fallback()) fb->isInterstialAdPresent = true;
        AttributionReporter::Impression("Max_Rewardedads_count");
        // The stored placement goes along with the show; without a stored one, the key's default
        // is used.
        m->ShowAd(AdFormat::Rewarded, RewardedAdUnitId, stored(engine(), keys::RewardedAdPlacement));
        return;
    }
    // From here each source is tried in turn: a mediated interstitial paid out as a reward, then
    // the ad network's rewarded ad. The load started first is for a later request.
    LoadRewardedAd();
    failOver("Max_RewardedLoadFailed");
    if (m && m->IsAdReady(AdFormat::Interstitial, InterstitialAdUnitId)) {
        if (AdMediation* fb = fallback()) fb->isInterstialAdPresent = true;
        // AdsON, isMediation and readiness have just been tested, so this call takes the mediated
        // branch, and closing that ad grants the reward.
        ShowInterstitial(true);
        return;
    }
    failOver("Max_RewardedInterLoadFailed");
    if (RewardedAdsController::Instance) RewardedAdsController::Instance->ShowRewardedAd();
    // The mediated interstitial was missing as well, so it is fetched to be the substitute next
    // time.
    LoadInterstitial();
}

// ---- banner

void AdsManager::initializeBannerAds() {
    MediationSdk::Events& e = sdk()->events(AdFormat::Banner);
    // Handlers are assigned before CreateBanner, so a load that it starts already finds them.
    e.OnAdRevenuePaidEvent = [self = ref<AdsManager>()](const std::string&, const MediationAdInfo& info) {
        if (self) self->reportRevenue(AdFormat::Banner, info);
    };
    e.OnAdLoadedEvent = [](const std::string&, const MediationAdInfo&) { MR_LOG_INFO("Banner ad loaded"); };
    e.OnAdLoadFailedEvent = [](const std::string&, int code) {
        MR_LOG_INFO("Banner ad failed to load with error code: %d", code);
    };
    sdk()->CreateBanner(BannerAdUnitId, maxBannerPosition);
    sdk()->SetBannerBackgroundColor(BannerAdUnitId, {0.0f, 0.0f, 0.0f, 1.0f});
}

void AdsManager::ShowBanner() {
    if (AdMediation* fb = fallback()) {
        // Records what the game wants, even when there is no SDK to show it. The app-open close
        // handlers read this flag to decide whether the banner comes back.
        fb->IsShownBanner = true;
        fb->IsBannerShowRequested = true;
    }
    isBannerShowing = true;
    if (MediationSdk* m = sdk()) m->ShowBanner(BannerAdUnitId);
}

void AdsManager::HideBanner() {
    if (AdMediation* fb = fallback()) {
        // Clearing the flag stops an app-open ad that closes later from bringing the banner back
        // against the game's wish.
        fb->IsShownBanner = false;
        fb->IsBannerShowRequested = false;
    }
    isBannerShowing = false;
    if (MediationSdk* m = sdk()) m->HideBanner(BannerAdUnitId);
}

void AdsManager::HideBannerOnAppOpen() {
    // Touches no flag on purpose of the return path: IsShownBanner must still hold the game's wish
    // when the app-open ad closes. Calling HideBanner here instead would lose the banner for good.
    if (MediationSdk* m = sdk()) m->HideBanner(BannerAdUnitId);
}

// ---- revenue

void AdsManager::reportRevenue(AdFormat format, const MediationAdInfo& info) {
    Services* s = services();
    if (!s) return;
    // App-open ads have no prefix and so no log line, but their revenue is still sent below.
    const char* prefix = format == AdFormat::Rewarded       ? "Reward_"
                         : format == AdFormat::Interstitial ? "Interstitial_"
                         : format == AdFormat::Banner       ? "Banner_"
                                                            : nullptr;
    if (prefix) {
        // prefix is set, so what remains after the first two cases can only be the banner. A
        // rewarded ad with placement "default" logs "Reward_default" followed by the unit and the
        // network name.
        const PrefKey& key = format == AdFormat::Rewarded       ? keys::RewardedAdPlacement
                             : format == AdFormat::Interstitial ? keys::InterstitialAdPlacement
                                                                : keys::BannerAdPlacement;
        MR_LOG_INFO("%s%s%s%s", prefix, stored(engine(), key).c_str(), info.AdUnitIdentifier.c_str(),
                    info.NetworkName.c_str());
    }
    // The ordered type keeps the parameters in the order written. Revenue is passed on as it
    // comes, without the division by a million that AdMediation::ReportRevenue needs.
    const nlohmann::ordered_json params = {{"ad_platform", "AppLovin"},
                                           {"ad_source", info.NetworkName},
                                           {"ad_unit_name", info.AdUnitIdentifier},
                                           {"ad_format", info.AdFormat},
                                           {"value", info.Revenue},
                                           {"currency", "USD"}};
    // The same parameters go out under two event names, so a change to them affects both.
    s->analytics().logEvent("ad_impression", params);
    s->analytics().logEvent("paid_ad_impression", params);
    s->attribution().logEvent("ad_revenue", {{"source", "applovin_max_sdk"},
                                             {"revenue", info.Revenue},
                                             {"currency", "USD"},
                                             {"network", info.NetworkName},
                                             {"ad_unit", info.AdUnitIdentifier}});
}

}  // namespace mr
