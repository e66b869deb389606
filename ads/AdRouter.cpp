/*
 * Keeps one AdRouter per engine in an engine system and lets it be replaced. of() creates the slot
 * on first use, so callers get a router at any time, at first one that records requests. install()
 * swaps it and marks the slot, which turns later installUnlessSet() calls into no-ops.
 */
#include "ads/AdRouter.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace mr {

namespace {

// Holds the engine's router for the whole run, like the persistent router object would.
class AdRouterSlot : public EngineSystem {
public:
    std::unique_ptr<AdRouter> router = std::make_unique<AdRouterStandIn>();
    bool installed = false;
};

AdRouterSlot& slot(Engine& engine) {
    if (auto* s = engine.system<AdRouterSlot>()) return *s;
    return engine.addSystem<AdRouterSlot>();
}

}  // namespace

AdRouter& AdRouter::of(Engine& engine) {
    return *slot(engine).router;
}

void AdRouter::install(Engine& engine, std::unique_ptr<AdRouter> router) {
    if (!router) {
        MR_LOG_WARN("ADS: install() was given no router; keeping the current one");
        return;
    }
    // The old router is destroyed here, so a reference kept from of() must not be used after an
    // install.
    slot(engine).router = std::move(router);
    slot(engine).installed = true;
}

void AdRouter::installUnlessSet(Engine& engine, std::unique_ptr<AdRouter> router) {
    // When a router is already installed, the one passed in is simply destroyed.
    if (!slot(engine).installed) install(engine, std::move(router));
}

void AdRouterStandIn::ShowAdIfReady() {
    MR_LOG_INFO("AppOPenCalled");
    requests.push_back("ShowAdIfReady");
}
void AdRouterStandIn::LoadInterstitial() {
    requests.push_back("LoadInterstitial");
}
void AdRouterStandIn::LoadRewardedAd() {
    requests.push_back("LoadRewardedAd");
}
void AdRouterStandIn::ShowBanner() {
    requests.push_back("ShowBanner");
}
void AdRouterStandIn::HideBanner() {
    requests.push_back("HideBanner");
}
void AdRouterStandIn::ShowInterstitial(bool isRewardedInterstitial) {
    requests.push_back(isRewardedInterstitial ? "ShowInterstitial:true" : "ShowInterstitial:false");
}
void AdRouterStandIn::SetUserConsent(bool granted) {
    MR_LOG_INFO("ADS: user consent %s", granted ? "granted" : "refused (ads without personalisation)");
    requests.push_back(granted ? "Consent:true" : "Consent:false");
}

int AdRouterStandIn::count(const std::string& request) const {
    // Compares whole strings: "ShowInterstitial" matches nothing, while "ShowInterstitial:true"
    // matches the rewarded requests.
    return static_cast<int>(std::count(requests.begin(), requests.end(), request));
}

}  // namespace mr
