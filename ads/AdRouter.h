#pragma once
// What the game flow asks of the ad router: the app-open ad, preloads, interstitials, the banner and
// the user's consent. AdsManager installs itself here unless a test has installed a fake first;
// until then a stand-in logs each request.
//
//   AdRouter::of(engine).ShowAdIfReady();

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace mr {

class AdRouter {
public:
    virtual ~AdRouter() = default;
    virtual void ShowAdIfReady() = 0;  // app-open
    // An app-open ad is loaded and may be shown now. With the remote flag on, the start-up loading
    // screen holds its bar for the ad only then.
    virtual bool AppOpenReady() const { return false; }
    virtual void LoadInterstitial() = 0;
    virtual void LoadRewardedAd() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // The player's answer to the consent panel; false asks for ads without personalisation.
    virtual void SetUserConsent(bool granted) = 0;
    virtual void ShowInterstitial(bool isRewardedInterstitial) = 0;

    // The engine's router (a logging stand-in until one is installed).
    static AdRouter& of(Engine& engine);
    static void install(Engine& engine, std::unique_ptr<AdRouter> router);
    // Installs the router only while the logging stand-in is still in place.
    static void installUnlessSet(Engine& engine, std::unique_ptr<AdRouter> router);
};

// Logs every request and remembers it, in order ("ShowAdIfReady", "Consent:true", ...).
class AdRouterStandIn : public AdRouter {
public:
    void ShowAdIfReady() override;
    void LoadInterstitial() override;
    void LoadRewardedAd() override;
    void ShowBanner() override;
    void HideBanner() override;
    void SetUserConsent(bool granted) override;
    bool AppOpenReady() const override { return appOpenReady; }
    void ShowInterstitial(bool isRewardedInterstitial) override;

    int count(const std::string& request) const;
    std::vector<std::string> requests;
    bool appOpenReady = false;  // what AppOpenReady answers
};

}  // namespace mr
