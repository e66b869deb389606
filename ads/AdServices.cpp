/*
 * Builds the ad layer's objects in the order they depend on each other, and adds an automation
 * command that drives and reads ads from outside. The builder goes by the Instance pointers to see
 * what already exists. The command looks up Services on each call, throws AutomationError for a
 * request it can't carry out, applies the action and then answers with a fresh state, so the reply
 * to an action shows its outcome.
 */
#include "ads/AdServices.h"

#include "ads/AdIds.h"
#include "ads/AdMediation.h"
#include "ads/AdsManager.h"
#include "ads/AttributionReporter.h"
#include "ads/NotificationManager.h"
#include "ads/RewardedAdsController.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/services/Services.h"

namespace mr {

void buildAdServices(Scene& scene) {
    // The two objects are guarded separately, so if only one of them is gone, only that one is
    // made again.
    if (!AdsManager::Instance) {
        GameObject& o = scene.createObject("AdsManager");
        // The fallback first: its ids and the router look for it when they wake.
        auto& fallback = o.addComponent<AdMediation>();
        o.addComponent<AdIds>();
        o.addComponent<RewardedAdsController>();
        o.addComponent<AttributionReporter>();
        // The reference is set after the component has been added; until then
        // AdsManager::fallback() goes by AdMediation::Instance.
        o.addComponent<AdsManager>().adMediation = refOf(&fallback);
    }
    if (!NotificationManager::Instance)
        scene.createObject("NotificationManager").addComponent<NotificationManager>();
}

namespace {
using nlohmann::json;

// Returns a reference into the live settings, so what "set" writes changes them directly. A
// request without "sdk" means the mediation SDK.
AdSdkBehaviour& behaviourOf(Services& s, const json& r) {
    const std::string sdk = r.value("sdk", "mediation");
    if (sdk == "mediation") return s.adSettings().mediation;
    if (sdk == "adNetwork") return s.adSettings().adNetwork;
    throw AutomationError("\"sdk\" must be \"mediation\" or \"adNetwork\"");
}

AdFormat formatOf(const json& r) {
    AdFormat f;
    // The type is tested before get, which would otherwise throw the JSON library's own exception
    // in place of an AutomationError.
    if (!r.contains("format") || !r["format"].is_string() ||
        !parseAdFormat(r["format"].get<std::string>(), f))
        throw AutomationError("\"format\" must be \"interstitial\", \"rewarded\", \"appOpen\" or \"banner\"");
    return f;
}

double chanceOf(const json& r, const char* key) {
    // The key must exist, because operator[] on a const object does not allow a missing one; the
    // caller tests contains first. Both ends are valid: 0 and 1 pass, while 1.5 or the string
    // "0.5" is refused.
    const json& v = r[key];
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0)
        throw AutomationError(std::string("\"") + key + "\" must be a number from 0 to 1");
    return v.get<double>();
}

json state(Services& s) {
    json loaded = json::object();
    // Relies on the AdFormat values running from 0 to kAdFormatCount - 1 without gaps.
    for (int i = 0; i < kAdFormatCount; ++i) {
        const AdFormat f = static_cast<AdFormat>(i);
        loaded[adFormatName(f)] = {{"mediation", s.mediationSdk().loaded(f)},
                                   {"adNetwork", s.adNetworkSdk().loadedCount(f) > 0}};
    }
    AdScreen& screen = s.adScreen();
    json out = {{"loaded", loaded},
                {"banner", screen.bannerVisible()},
                {"lastClosed", screen.lastClosed},
                {"rewardEarned", screen.lastRewardEarned},
                {"toast", screen.toastShowing() ? screen.toastText() : ""}};
    // current() is read only while an ad is showing. Otherwise "showing" is null, so the key is
    // present in both cases.
    if (screen.showing()) {
        const FullScreenAd& ad = screen.current();
        out["showing"] = {{"format", adFormatName(ad.format)},
                          {"sdk", ad.sdk},
                          {"unit", ad.unitId},
                          {"placement", ad.placement},
                          {"remaining", screen.remaining()},
                          {"closeable", screen.closeable()},
                          {"rewardEarned", screen.rewardEarned()},
                          {"title", screen.houseAd().title}};
    } else {
        out["showing"] = nullptr;
    }
    return out;
}
}  // namespace

void installAdsAutomation(Engine& engine, AutomationDriver& driver) {
    // engine is captured by reference and must outlive the command.
    driver.addCommand("ads", [&engine](const json& r) {
        Services* s = engine.system<Services>();
        if (!s) throw AutomationError("no platform services in this run");
        const std::string action = r.value("action", "state");
        if (action == "set") {
            AdSdkBehaviour& b = behaviourOf(*s, r);
            const AdFormat f = formatOf(r);
            if (!r.contains("fill") && !r.contains("failure"))
                throw AutomationError("\"set\" needs \"fill\" and/or \"failure\" (0 to 1)");
            // With format "rewarded" and fill 0, the rewarded entry of the chosen SDK becomes 0
            // and its failure chance stays as it was.
            if (r.contains("fill")) b.fill[static_cast<int>(f)] = chanceOf(r, "fill");
            if (r.contains("failure")) b.displayFailure[static_cast<int>(f)] = chanceOf(r, "failure");
        } else if (action == "skip" || action == "finish") {
            AdScreen& screen = s->adScreen();
            if (!screen.showing()) throw AutomationError("no full-screen ad is showing");
            if (action == "skip")
                screen.close();
            else
                screen.finish();
        } else if (action == "banner") {
            if (!r.contains("show") || !r["show"].is_boolean())
                throw AutomationError("\"banner\" needs a boolean \"show\"");
            if (!AdsManager::Instance) throw AutomationError("no ad router in this run");
            if (r["show"].get<bool>())
                AdsManager::Instance->ShowBanner();
            else
                AdsManager::Instance->HideBanner();
        } else if (action == "resume" || action == "pause") {
            // AdsManager subscribes to this lifecycle, so "resume" can bring up an app-open ad
            // just as a real return to the game does.
            s->lifecycle().setPaused(action == "pause");
        } else if (action != "state") {
            throw AutomationError("\"action\" must be state, set, skip, finish, banner, pause or resume");
        }
        // Taken after the action, so the reply already includes its effect.
        json out = state(*s);
        out["ok"] = true;
        return out;
    });
}

}  // namespace mr
