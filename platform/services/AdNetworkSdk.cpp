/*
 * Simulates an ad network: units are loaded after a delay, filled or refused by chance, then shown
 * through the shared ad screen. A unit's LoadAd and Show hand themselves back to the SDK, which
 * queues timed work in due_ and reports each outcome through deliver. Nothing queued happens until
 * update runs, so it must be called every frame. Units belong to the game; the SDK lists them by
 * weak pointer only.
 */
#include "platform/services/AdNetworkSdk.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Threads.h"
#include "platform/schedule/Dispatcher.h"
#include "platform/services/AdScreen.h"

namespace mr {

void NetworkAd::LoadAd() {
    // Needs a unit owned by a shared_ptr, as the Create calls make it. The null callback sends the
    // outcome to the unit's own load events.
    sdk_.startLoad(shared_from_this(), nullptr);
}

void NetworkAd::Show() {
    sdk_.show(shared_from_this());
}

void NetworkAd::Destroy() {
    // No code here resets this flag, so a load still pending ends without any callback and later
    // loads and shows are refused.
    destroyed_ = true;
    loaded_ = false;
}

AdNetworkSdk::AdNetworkSdk(Engine& engine, AdSdkBehaviour& behaviour, const AdSettings& settings,
                           AdScreen& screen)
    : engine_(engine), behaviour_(behaviour), settings_(settings), screen_(screen) {}

AdNetworkSdk::~AdNetworkSdk() = default;

void AdNetworkSdk::later(double seconds, std::function<void()> fn) {
    // Stored as an absolute unscaled time, so slowing or stopping game time does not hold it up:
    // 1.5 s asked for at 10 s is due at 11.5 s.
    due_.add(engine_.time().unscaledTime() + seconds, std::move(fn));
}

bool AdNetworkSdk::roll(double chance) {
    return rollChance(random_, chance);
}

void AdNetworkSdk::deliver(const std::function<void()>& callback) {
    if (!callback) return;
    if constexpr (!kHasWorkerThreads) {
        offMainThread_ = false;
        callback();
        return;
    }
    const std::thread::id main = std::this_thread::get_id();
    std::thread worker([&] {
        // Set before the callback so that it can read the flag; the join makes the write visible
        // to the caller. The wait also keeps the by-reference captures alive.
        offMainThread_ = std::this_thread::get_id() != main;
        callback();
    });
    worker.join();
}

void AdNetworkSdk::Initialize(std::function<void()> onComplete) {
    later(settings_.loadSeconds, [this, onComplete = std::move(onComplete)] {
        initialized_ = true;
        deliver(onComplete);
    });
}

void AdNetworkSdk::SetPersonalisedAds(bool personalised) {
    personalised_ = personalised;
    MR_LOG_INFO("ADNETWORK: %s ads", personalised ? "personalised" : "non-personalised");
}

void AdNetworkSdk::RunOnMainThread(std::function<void()> fn) {
    engine_.dispatcher().post(std::move(fn));
}

std::shared_ptr<NetworkAd> AdNetworkSdk::CreateInterstitial(const std::string& unitId) {
    auto ad = std::make_shared<NetworkAd>(*this, AdFormat::Interstitial, unitId);
    units_.push_back(ad);
    return ad;
}

std::shared_ptr<NetworkAd> AdNetworkSdk::CreateRewarded(const std::string& unitId) {
    auto ad = std::make_shared<NetworkAd>(*this, AdFormat::Rewarded, unitId);
    units_.push_back(ad);
    return ad;
}

void AdNetworkSdk::LoadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                               std::function<void(std::shared_ptr<NetworkAd>, const std::string&)> onLoaded) {
    (void)orientation;  // portrait is all this game asks for
    auto ad = std::make_shared<NetworkAd>(*this, AdFormat::AppOpen, unitId);
    units_.push_back(ad);
    // Holding ad here keeps the unit alive while it loads, since startLoad's own pointer is weak
    // and the game has no reference yet.
    startLoad(ad, [this, ad, onLoaded = std::move(onLoaded)](bool ok, const std::string& error) {
        deliver([&] {
            if (onLoaded) onLoaded(ok ? ad : nullptr, error);
        });
    });
}

void AdNetworkSdk::startLoad(const std::shared_ptr<NetworkAd>& ad,
                             std::function<void(bool, const std::string&)> done) {
    // Counts requests, not loads: one ignored because the unit is loading or destroyed still adds
    // one.
    ++requests_[static_cast<int>(ad->format())];
    if (ad->loading_ || ad->destroyed_) return;
    ad->loading_ = true;
    std::weak_ptr<NetworkAd> weak = ad;
    later(settings_.loadSeconds, [this, weak, done = std::move(done)] {
        std::shared_ptr<NetworkAd> unit = weak.lock();
        if (!unit || unit->destroyed_) return;  // the game let go of the unit
        unit->loading_ = false;
        // Initialisation is judged when the load falls due, not when it was asked for; without it
        // no chance is rolled.
        const bool ok = initialized_ && roll(behaviour_.fill[static_cast<int>(unit->format())]);
        const std::string error = initialized_ ? "No fill." : "The SDK is not initialised.";
        // Set before any callback, so a handler that checks IsLoaded sees the result. A failed
        // reload also clears an ad loaded earlier.
        unit->loaded_ = ok;
        if (done) {
            done(ok, ok ? "" : error);
        } else if (ok) {
            deliver(unit->OnAdLoaded);
        } else if (unit->OnAdFailedToLoad) {
            deliver([&] { unit->OnAdFailedToLoad(error); });
        }
    });
}

void AdNetworkSdk::show(const std::shared_ptr<NetworkAd>& ad) {
    auto fail = [this, &ad](const std::string& message) {
        if (ad->OnAdFullScreenContentFailed) deliver([&] { ad->OnAdFullScreenContentFailed(message); });
    };
    if (!ad->loaded_ || ad->destroyed_) {
        fail("The ad is not ready to be shown.");
        return;
    }
    // Spent before the outcome is known: a display failure or a busy screen uses up the ad too,
    // and it must be loaded again.
    ad->loaded_ = false;  // shown once
    const int f = static_cast<int>(ad->format());
    if (roll(behaviour_.displayFailure[f])) {
        fail("The ad failed to show.");
        return;
    }
    // The screen's callbacks hold the unit weakly; if the game lets go of it while the ad is up,
    // the reward and closed events are dropped.
    std::weak_ptr<NetworkAd> weak = ad;
    FullScreenAd shown{.sdk = "Ad network",
                       .format = ad->format(),
                       .unitId = ad->unitId(),
                       .seconds = settings_.showSeconds[f]};
    if (ad->format() == AdFormat::Rewarded)
        shown.onReward = [this, weak] {
            if (auto unit = weak.lock()) deliver(unit->OnUserEarnedReward);
        };
    shown.onClosed = [this, weak](bool) {
        if (auto unit = weak.lock()) deliver(unit->OnAdFullScreenContentClosed);
    };
    if (!screen_.show(std::move(shown))) {
        fail("Another full-screen ad is showing.");
        return;
    }
    deliver(ad->OnAdFullScreenContentOpened);
    deliver(ad->OnAdImpressionRecorded);
    // Rounded rather than cut off, as the product may land just under a whole number: revenue of
    // 0.0042 becomes 4200 micros.
    const AdValue value{.Value = static_cast<int64_t>(std::llround(behaviour_.revenue[f] * 1e6)),
                        .CurrencyCode = settings_.adNetworkCurrency};
    if (ad->OnAdPaid) deliver([&] { ad->OnAdPaid(value); });
}

int AdNetworkSdk::loadedCount(AdFormat format) const {
    int n = 0;
    for (const auto& w : units_)
        if (auto u = w.lock(); u && u->format() == format && u->loaded_ && !u->destroyed_) ++n;
    return n;
}

void AdNetworkSdk::update() {
    due_.runDue(engine_.time().unscaledTime());
    // Swept after the due calls, so units released by their callbacks go in the same frame.
    std::erase_if(units_, [](const std::weak_ptr<NetworkAd>& w) { return w.expired(); });
}

}  // namespace mr
