/*
 * Simulates ad loading and showing with timed callbacks and chance rolls. Initialisation and loads
 * are queued in due_ and finish inside update(), so nothing completes unless that runs each frame.
 * Each format has one unit slot, which a successful load fills and a show empties. Full-screen ads
 * go to the ad screen, whose callbacks are turned into events, while a banner request is
 * remembered in bannerShown_ until a banner has loaded.
 */
#include "platform/services/MediationSdk.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/AdScreen.h"

namespace mr {

namespace {
const char* maxFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
        case AdFormat::Banner:
            break;
    }
    return "BANNER";
}
// Codes passed to the failure events: the first for a failed load, the other two for a failed
// show.
constexpr int kNoFill = 204;
constexpr int kNotReady = -24;
constexpr int kDisplayFailed = -23;
}  // namespace

MediationSdk::MediationSdk(Engine& engine, AdSdkBehaviour& behaviour, const AdSettings& settings,
                           AdScreen& screen)
    : engine_(engine), behaviour_(behaviour), settings_(settings), screen_(screen) {}

void MediationSdk::SetHasUserConsent(bool granted) {
    consent_ = granted;
    MR_LOG_INFO("MEDIATION: user consent %s", granted ? "given" : "refused (non-personalised ads)");
}

void MediationSdk::SetSdkKey(const std::string& key) {
    sdkKey_ = key;
}

void MediationSdk::InitializeSdk() {
    // The second flag covers the wait before the queued call runs; without it a repeated call
    // would fire the event twice.
    if (initialized_ || initializing_) return;
    if (sdkKey_.empty()) MR_LOG_WARN("MEDIATION: initialised without an SDK key; set ads.mediation.sdkKey");
    initializing_ = true;
    later(settings_.loadSeconds, [this] {
        initializing_ = false;
        initialized_ = true;
        if (OnSdkInitializedEvent) OnSdkInitializedEvent();
    });
}

void MediationSdk::later(double seconds, std::function<void()> fn) {
    // Unscaled time keeps the delays independent of the game's time scale.
    due_.add(engine_.time().unscaledTime() + seconds, std::move(fn));
}

bool MediationSdk::roll(double chance) {
    // Fill and display rolls share one generator with a fixed seed, so adding or reordering rolls
    // can change later outcomes.
    return rollChance(random_, chance);
}

MediationAdInfo MediationSdk::infoFor(AdFormat format, const std::string& unitId,
                                      const std::string& placement) const {
    // The network is the one chosen by the format's last successful load, and is empty before the
    // first.
    const Unit& u = units_[static_cast<int>(format)];
    return {.AdUnitIdentifier = unitId,
            .AdFormat = maxFormatName(format),
            .NetworkName = u.network,
            .Placement = placement,
            .Revenue = behaviour_.revenue[static_cast<int>(format)]};
}

void MediationSdk::LoadAd(AdFormat format, const std::string& adUnitId) {
    Unit& u = units_[static_cast<int>(format)];
    // Counted even when the request is then ignored because a load is under way; an ignored
    // request gets no event of its own.
    ++u.requests;
    if (u.loading) return;
    u.id = adUnitId;
    u.loading = true;
    later(settings_.loadSeconds, [this, format, adUnitId] {
        Unit& unit = units_[static_cast<int>(format)];
        // Cleared before the events fire, so a handler may call LoadAd again at once.
        unit.loading = false;
        Events& e = events(format);
        // Initialisation is checked when the load falls due, not when it was requested. If it is
        // missing, no chance is rolled.
        if (!initialized_ || !roll(behaviour_.fill[static_cast<int>(format)])) {
            unit.loaded = false;
            if (e.OnAdLoadFailedEvent) e.OnAdLoadFailedEvent(adUnitId, kNoFill);
            return;
        }
        unit.loaded = true;
        // Successful loads of all formats take turns through one counter: with two networks, three
        // loads in a row get the first, the second, then the first again.
        const auto& networks = settings_.mediationNetworks;
        unit.network =
            networks.empty() ? "AppLovin" : networks[static_cast<size_t>(networkTurn_++) % networks.size()];
        if (e.OnAdLoadedEvent) e.OnAdLoadedEvent(adUnitId, infoFor(format, adUnitId, ""));
    });
}

bool MediationSdk::IsAdReady(AdFormat format, const std::string& adUnitId) const {
    const Unit& u = units_[static_cast<int>(format)];
    return initialized_ && u.loaded && u.id == adUnitId;
}

void MediationSdk::ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    Events& e = events(format);
    // Copied into the callbacks below, so the closing events still describe this ad even if a new
    // load has since changed the unit's network.
    const MediationAdInfo info = infoFor(format, adUnitId, placement);
    if (!IsAdReady(format, adUnitId)) {
        MR_LOG_WARN("MEDIATION: show of %s unit %s with no ad loaded", maxFormatName(format),
                    adUnitId.c_str());
        if (e.OnAdDisplayFailedEvent) e.OnAdDisplayFailedEvent(adUnitId, kNotReady, info);
        return;
    }
    // Cleared before the display roll, so a failed display uses up the ad too, and before the
    // events, so a handler can start the next load.
    units_[static_cast<int>(format)].loaded = false;  // an ad is shown once
    if (roll(behaviour_.displayFailure[static_cast<int>(format)])) {
        if (e.OnAdDisplayFailedEvent) e.OnAdDisplayFailedEvent(adUnitId, kDisplayFailed, info);
        return;
    }
    FullScreenAd ad{.sdk = "Mediation: " + info.NetworkName,
                    .format = format,
                    .unitId = adUnitId,
                    .placement = placement,
                    .seconds = settings_.showSeconds[static_cast<int>(format)]};
    if (format == AdFormat::Rewarded)
        ad.onReward = [this, adUnitId, info] {
            Events& ev = events(AdFormat::Rewarded);
            if (ev.OnAdReceivedRewardEvent) ev.OnAdReceivedRewardEvent(adUnitId, info);
        };
    // The flag is ignored: the hidden event fires however the ad was closed.
    ad.onClosed = [this, format, adUnitId, info](bool) {
        Events& ev = events(format);
        if (ev.OnAdHiddenEvent) ev.OnAdHiddenEvent(adUnitId, info);
    };
    // A refusal by the screen is reported like a failed display roll, with no displayed or revenue
    // event.
    if (!screen_.show(std::move(ad))) {
        if (e.OnAdDisplayFailedEvent) e.OnAdDisplayFailedEvent(adUnitId, kDisplayFailed, info);
        return;
    }
    if (e.OnAdDisplayedEvent) e.OnAdDisplayedEvent(adUnitId, info);
    if (e.OnAdRevenuePaidEvent) e.OnAdRevenuePaidEvent(adUnitId, info);
}

void MediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    (void)position;  // the strip is at the bottom, where the layouts leave room
    // Only loads; nothing appears until ShowBanner is called.
    LoadAd(AdFormat::Banner, adUnitId);
}

void MediationSdk::SetBannerBackgroundColor(const std::string& adUnitId, glm::vec4 colour) {
    (void)adUnitId;
    bannerColour_ = colour;
}

void MediationSdk::ShowBanner(const std::string& adUnitId) {
    // Set before the load check so that update() can finish the request. It outlasts a failed
    // load, so a later successful one still shows the banner.
    bannerShown_ = true;
    Unit& u = units_[static_cast<int>(AdFormat::Banner)];
    if (!u.loaded || u.id != adUnitId) {
        // Shown as soon as one loads.
        if (!u.loading) LoadAd(AdFormat::Banner, adUnitId);
        return;
    }
    // Revenue is paid only when the banner goes from hidden to visible, so repeated calls while it
    // is up pay nothing more.
    const bool wasVisible = screen_.bannerVisible();
    screen_.setBanner(true, "Mediation");
    Events& e = events(AdFormat::Banner);
    if (!wasVisible && e.OnAdRevenuePaidEvent)
        e.OnAdRevenuePaidEvent(adUnitId, infoFor(AdFormat::Banner, adUnitId, ""));
}

void MediationSdk::HideBanner(const std::string& adUnitId) {
    (void)adUnitId;
    // The unit stays loaded, so the next ShowBanner with the same id needs no new load. Clearing
    // the flag stops update() from bringing the banner back.
    bannerShown_ = false;
    screen_.setBanner(false, "Mediation");
}

void MediationSdk::update() {
    // Runs first, so a banner whose load finishes in this frame is also shown in it.
    due_.runDue(engine_.time().unscaledTime());
    // A banner asked for before it loaded shows once it has.
    const Unit& b = units_[static_cast<int>(AdFormat::Banner)];
    if (bannerShown_ && b.loaded && !screen_.bannerVisible()) ShowBanner(b.id);
}

}  // namespace mr
