/*
 * Takes the ad network's interstitial, rewarded and app-open units through load, show and reload
 * for the one live component. awake claims Instance, start initialises the SDK, and onInitialized
 * makes the first loads. The static calls go through Instance and do nothing useful without it,
 * while SDK callbacks hold a ref and pass through onMain, so they fall silent once the component
 * is gone. AdsManager shares the flags kept here, such as toggle and IsShownBanner, to time its
 * own app-open ads and banner.
 */
#include "ads/AdMediation.h"

#include "ads/AdsManager.h"
#include "ads/AttributionReporter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "profile/Controller.h"
#include "profile/ProfileKeys.h"

namespace mr {

namespace {
PrefsStore* prefsOf(Engine& engine) {
    return engine.system<PrefsStore>();
}
// The key's own default is returned both when the store has no value and when there is no store at
// all.
std::string placement(Engine& engine, const PrefKey& key) {
    PrefsStore* p = prefsOf(engine);
    return p ? p->getString(std::string(key.key), std::string(key.stringDefault))
             : std::string(key.stringDefault);
}
// A key that was never stored counts as 0, so the first call writes 1. Without a store the count
// is dropped.
void addOne(Engine& engine, const PrefKey& key) {
    if (PrefsStore* p = prefsOf(engine))
        p->setInt(std::string(key.key), p->getInt(std::string(key.key), 0) + 1);
}
}  // namespace

void AdMediation::awake() {
    // A second component destroys its whole game object and returns before it touches Instance or
    // the preferences.
    if (Instance && Instance != this) {
        gameObject().destroy();
        return;
    }
    Instance = this;
    // The three placements go back to "default" whenever an instance takes over, so one stored in
    // an earlier run does not carry over.
    if (PrefsStore* p = prefsOf(engine()))
        for (const PrefKey* key :
             {&keys::InterstitialAdPlacement, &keys::BannerAdPlacement, &keys::RewardedAdPlacement})
            p->setString(std::string(key->key), "default");
}

void AdMediation::onDestroy() {
    // Only the owner clears Instance; a duplicate on its way out must leave the survivor's pointer
    // alone.
    if (Instance == this) Instance = nullptr;
    // The SDK keeps no strong hold on a unit: letting go here stops every callback of this object.
    interstitial.reset();
    rewardedAd.reset();
    ad.reset();
}

Services* AdMediation::services() const {
    return engine().system<Services>();
}

AdNetworkSdk* AdMediation::sdk() const {
    Services* s = services();
    return s ? &s->adNetworkSdk() : nullptr;
}

void AdMediation::onMain(std::function<void(AdMediation&)> work) {
    AdNetworkSdk* network = sdk();
    if (!network) return;
    // The ref is tested when the work runs, not when it is queued, because the component can be
    // destroyed in between. With no SDK the work is dropped.
    network->RunOnMainThread([self = ref<AdMediation>(), work = std::move(work)] {
        if (self) work(*self);
    });
}

void AdMediation::start() {
    engine().scenes().dontDestroyOnLoad(gameObject());
    AdNetworkSdk* network = sdk();
    if (!network) {
        MR_LOG_WARN("ADS: no platform services; the ad network fallback stays off");
        return;
    }
    // The SDK pointer is captured so that the outer callback needs nothing from the component;
    // self is tested only in the inner task, on the main thread.
    network->Initialize([self = ref<AdMediation>(), network] {
        // Off the main thread: only hand the work over.
        network->RunOnMainThread([self] {
            if (self) self->onInitialized();
        });
    });
}

void AdMediation::onInitialized() {
    MR_LOG_INFO("Initialization complete.");
    PrefsStore* p = prefsOf(engine());
    // A missing store counts as ads not bought away, so every format is loaded then.
    if (!p || p->getInt(std::string(keys::IsRemoveAds.key), 0) == 0) {
        LoadAdAppOpen();
        RequestInterstitial();
    }
    // Rewarded ads stay available to players who removed the others, so this load stands outside
    // the check.
    CreateAndLoadRewardedAd();
}

// ---- interstitial

void AdMediation::RequestInterstitial() {
    AdMediation* self = Instance;
    if (!self || !self->sdk()) return;
    MR_LOG_INFO("Rquest Interstiail");
    // The unit is created once and reused: its handlers are attached a single time, and later
    // calls only load it again. interstitialID is read here alone, so changing it after the first
    // request has no effect on this unit.
    if (!self->interstitial) {
        self->interstitial = self->sdk()->CreateInterstitial(self->interstitialID);
        self->attachInterstitial();
    }
    self->interstitial->LoadAd();
}

void AdMediation::attachInterstitial() {
    NetworkAd& unit = *interstitial;
    // Closing the ad, not showing it, raises the count and asks for the next one. The reload
    // depends on FloorType being AllPrice, which is the value ShowInterstitial sets.
    unit.OnAdFullScreenContentClosed = [self = ref<AdMediation>()] {
        if (self)
            self->onMain([](AdMediation& m) {
                addOne(m.engine(), keys::InterstitialAdsCount);
                AttributionReporter::Interstitial();
                if (m.FloorType == RequestFloorType::AllPrice) RequestInterstitial();
            });
    };
    unit.OnAdImpressionRecorded = [self = ref<AdMediation>()] {
        if (self)
            self->onMain([](AdMediation& m) {
                MR_LOG_INFO("Interstitial_%sAdmob_Id_AdMob",
                            placement(m.engine(), keys::InterstitialAdPlacement).c_str());
            });
    };
    // value is captured by copy, since the SDK's reference need not outlive this callback and the
    // report runs later on the main thread.
    unit.OnAdPaid = [self = ref<AdMediation>()](const AdValue& value) {
        if (self) self->onMain([value](AdMediation&) { ReportRevenue(value, "Interstitial"); });
    };
}

bool AdMediation::IsInterstitialReady(RequestFloorType type, bool checkAny) {
    // With checkAny false, a call for High returns false at once and loads nothing; with checkAny
    // true the type is ignored and the single unit decides.
    if (!checkAny && type != RequestFloorType::AllPrice) return false;
    AdMediation* self = Instance;
    if (!self) return false;
    if (self->interstitial && self->interstitial->IsLoaded()) return true;
    // A miss starts a load as a side effect, so merely asking prepares an ad for a later call.
    RequestInterstitial();
    return false;
}

void AdMediation::ShowInterstitial() {
    if (!IsInterstitialReady(RequestFloorType::AllPrice, false)) {
        RequestInterstitial();
        return;
    }
    // A true answer above proves that Instance and its interstitial exist, so neither is tested
    // again.
    AdMediation* self = Instance;
    // Makes AdsManager::OnApplicationPause skip its app-open ad on the next resume, so that one
    // does not follow straight after this ad.
    self->isInterstialAdPresent = true;
    self->FloorType = RequestFloorType::AllPrice;
    AttributionReporter::Impression("Admob_interstitail_count");
    self->interstitial->Show();
}

// ---- rewarded

void AdMediation::CreateAndLoadRewardedAd() {
    AdMediation* self = Instance;
    if (!self || !self->sdk()) return;
    // Each call makes a new unit and lets go of the previous one, unlike the interstitial, so the
    // handlers must be attached again, and before LoadAd so that they are in place for it.
    self->rewardedAd = self->sdk()->CreateRewarded(self->rewardedAdID);
    self->attachRewarded(self->rewardedAd);
    self->rewardedAd->LoadAd();
}

void AdMediation::attachRewarded(const std::shared_ptr<NetworkAd>& unit) {
    // The reward hangs on this callback alone. An ad that closes without it grants nothing and
    // only leads to the next load.
    unit->OnUserEarnedReward = [self = ref<AdMediation>()] {
        if (self)
            self->onMain([](AdMediation& m) {
                MR_LOG_INFO("Rewarded Claimed");
                addOne(m.engine(), keys::RewardedAdsCount);
                AttributionReporter::Rewarded();
                if (Controller* c = Controller::Instance) c->ActionVideo(true);
            });
    };
    unit->OnAdFullScreenContentClosed = [self = ref<AdMediation>()] {
        if (self)
            self->onMain([](AdMediation& m) {
                if (m.RewardedFloorType == RequestFloorType::AllPrice) CreateAndLoadRewardedAd();
            });
    };
    unit->OnAdImpressionRecorded = [self = ref<AdMediation>()] {
        if (self)
            self->onMain([](AdMediation& m) {
                MR_LOG_INFO("Rewarded_%sAdmob_Id_AdMob",
                            placement(m.engine(), keys::RewardedAdPlacement).c_str());
            });
    };
    unit->OnAdPaid = [self = ref<AdMediation>()](const AdValue& value) {
        if (self)
            self->onMain([value](AdMediation& m) {
                ReportRevenue(value, "Rewarded");
                MR_LOG_INFO("Rewarded_%sAdmob_Id_AdMob",
                            placement(m.engine(), keys::RewardedAdPlacement).c_str());
            });
    };
}

// True means that Show was called, not that a reward was earned; that is settled later in
// OnUserEarnedReward. False means that nothing was ready and, if an instance exists, that a new
// load was asked for.
bool AdMediation::ShowRewarded() {
    AdMediation* self = Instance;
    if (!self) return false;
    if (!self->rewardedAd || !self->rewardedAd->IsLoaded()) {
        CreateAndLoadRewardedAd();
        return false;
    }
    AttributionReporter::Impression("Admob_Rewardedads_count");
    self->rewardedAd->Show();
    self->RewardedFloorType = RequestFloorType::AllPrice;
    self->isInterstialAdPresent = true;
    return true;
}

// ---- app-open

void AdMediation::LoadAdAppOpen() {
    AdNetworkSdk* network = sdk();
    if (!network) return;
    network->LoadAppOpen(
        AppOpen_ID, ScreenOrientation::Portrait,
        [self = ref<AdMediation>()](std::shared_ptr<NetworkAd> loaded, const std::string& error) {
            if (self)
                self->onMain([loaded, error](AdMediation& m) {
                    // A failed load leaves ad as it was and schedules no retry; a later
                    // ShowAppOpenAd that finds no ad asks again.
                    if (!loaded) {
                        MR_LOG_INFO("Failed to load the ad. (reason: %s)", error.c_str());
                        return;
                    }
                    m.ad = loaded;
                    MR_LOG_INFO("End Request  ");
                });
        });
}

void AdMediation::attachAppOpen() {
    // ad must be set before this call. The handlers are plain assignments, so attaching twice to
    // the same unit replaces them and does not double the callbacks.
    NetworkAd& unit = *ad;
    unit.OnAdFullScreenContentOpened = [self = ref<AdMediation>()] {
        if (self)
            self->onMain([](AdMediation& m) {
                m.isShowingAd = true;
                MR_LOG_INFO("AppOpenAd presented.");
            });
    };
    unit.OnAdFullScreenContentClosed = [self = ref<AdMediation>()] {
        if (self)
            self->onMain([](AdMediation& m) {
                m.isShowingAd = false;
                // HideBannerOnAppOpen takes the banner down without clearing IsShownBanner, so the
                // flag still tells whether the game wants it back.
                if (m.IsShownBanner)
                    if (AdsManager* router = AdsManager::Instance) router->ShowBanner();
                MR_LOG_INFO("AppOpenAd dismissed.");
                if (m.ad) m.ad->Destroy();
                m.ad.reset();
                m.LoadAdAppOpen();
            });
    };
    unit.OnAdFullScreenContentFailed = [self = ref<AdMediation>()](const std::string&) {
        if (self)
            self->onMain([](AdMediation& m) {
                m.isShowingAd = false;
                if (m.ad) m.ad->Destroy();
                m.ad.reset();
            });
    };
    unit.OnAdImpressionRecorded = [self = ref<AdMediation>()] {
        if (self)
            self->onMain([](AdMediation& m) {
                MR_LOG_INFO("AppOpenAd recorded an impression.");
                m.LoadAdAppOpen();
            });
    };
    unit.OnAdPaid = nullptr;  // nothing is reported for app-open ads
}

void AdMediation::ShowAppOpenAd() {
    if (isShowingAd) {
        MR_LOG_INFO("ISShowingAd");
        return;
    }
    if (!ad) {
        MR_LOG_INFO("ad == null");
        // This call shows nothing; the load only serves a later one.
        LoadAdAppOpen();
        return;
    }
    attachAppOpen();
    if (!toggle) return;
    ad->Show();
    // isShowingAd turns true only after the opened callback has reached the main thread. Clearing
    // toggle here blocks a second show in that gap, until the timer sets it again after one
    // second.
    toggle = false;
    CallToggleAfterSecond();
    if (AdsManager* router = AdsManager::Instance) router->HideBannerOnAppOpen();
}

void AdMediation::CallToggleAfterSecond() {
    // Unscaled: a paused race must not keep app-open ads blocked.
    invoke(
        "AppOpenToggle", 1.0f, [this] { AppOpenToggle(); }, true);
}

void AdMediation::AppOpenToggle() {
    toggle = true;
}

// ---- revenue

void AdMediation::ReportRevenue(const AdValue& adValue, const std::string& adType) {
    AdMediation* self = Instance;
    Services* s = self ? self->services() : nullptr;
    // Without a live instance or platform services, no report is sent.
    if (!s) return;
    // Single precision first, as the report has always been computed.
    const float single = static_cast<float>(adValue.Value) / 1000000.0f;
    const double value = static_cast<double>(single);
    // The two analytics events need a Controller whose services are up; the attribution event
    // below is sent without that condition.
    if (Controller* c = Controller::Instance; c && c->servicesInitialized) {
        const nlohmann::ordered_json params = {{"ad_platform", "Admob"},
                                               {"ad_source", "Simple Admob"},
                                               {"ad_format", "Admob_" + adType},
                                               {"value", value},
                                               {"currency", adValue.CurrencyCode}};
        s->analytics().logEvent("ad_impression", params);
        s->analytics().logEvent("paid_ad_impression", params);
    }
    s->attribution().logEvent("ad_revenue",
                              {{"source", "admob_sdk"}, {"revenue", value}, {"currency", "USD"}});
}

}  // namespace mr
