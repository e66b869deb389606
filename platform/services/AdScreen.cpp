/*
 * Keeps the state of the one full-screen ad, the banner and the toast, and pushes it to the view
 * through syncView. An ad enters by show, is timed by update, and leaves through closeNow, whether
 * by the close control or finish. Its reward is granted in earnIfDue, reached from both update and
 * finish.
 */
#include "platform/services/AdScreen.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/services/AdScreenView.h"
#include "platform/services/AppLifecycle.h"
#include "platform/ui/UiSystem.h"

namespace mr {

AdScreen::AdScreen(Engine& engine, const AdSettings& settings, AppLifecycle& lifecycle)
    : engine_(engine),
      settings_(settings),
      lifecycle_(lifecycle),
      view_(std::make_unique<AdScreenView>(engine, [this] { close(); })) {}

// Defined here, where AdScreenView is a complete type, as the unique_ptr needs to delete it.
AdScreen::~AdScreen() = default;

bool AdScreen::show(FullScreenAd ad) {
    if (showing_) return false;
    ad_ = std::move(ad);
    // A negative length becomes zero, which makes the ad closeable at once.
    ad_.seconds = std::max(0.0f, ad_.seconds);
    showing_ = true;
    elapsed_ = 0.0f;
    rewardEarned_ = false;
    ++shownCount_;
    ++shownPerFormat_[static_cast<int>(ad_.format)];
    MR_LOG_INFO("ADS: %s %s ad on screen (unit %s, %.1f s)", ad_.sdk.c_str(), adFormatName(ad_.format),
                ad_.unitId.c_str(), ad_.seconds);
    // The app-open ad is what a resume shows; letting it pause the app would ask for another.
    if (ad_.format != AdFormat::AppOpen) lifecycle_.setPaused(true);
    syncView();
    return true;
}

float AdScreen::remaining() const {
    return showing_ ? std::max(0.0f, ad_.seconds - elapsed_) : 0.0f;
}

const HouseAd& AdScreen::houseAd() const {
    static const HouseAd kNone{"MORPH RALLY", ""};
    if (settings_.houseAds.empty()) return kNone;
    // Takes the house ads in turn: with three, the first and fourth ads shown both use index 0.
    // The max covers a call before any ad was shown.
    return settings_.houseAds[static_cast<size_t>(std::max(0, shownCount_ - 1)) % settings_.houseAds.size()];
}

void AdScreen::close() {
    if (!showing_) return;
    closeNow();
}

void AdScreen::finish() {
    if (!showing_) return;
    elapsed_ = ad_.seconds;
    earnIfDue();
    // Checked again because the reward callback may already have closed the ad.
    if (showing_) closeNow();
}

void AdScreen::closeNow() {
    // The ad is moved out and the state cleared before onClosed runs, so a close from inside that
    // callback does nothing.
    FullScreenAd ad = std::move(ad_);
    ad_ = {};
    showing_ = false;
    lastClosed = adFormatName(ad.format);
    lastRewardEarned = rewardEarned_;
    MR_LOG_INFO(
        "ADS: %s %s ad closed%s", ad.sdk.c_str(), lastClosed.c_str(),
        ad.format == AdFormat::Rewarded ? (rewardEarned_ ? " (reward earned)" : " early (no reward)") : "");
    syncView();
    if (ad.onClosed) ad.onClosed(rewardEarned_);
    if (ad.format != AdFormat::AppOpen) lifecycle_.setPaused(false);
}

void AdScreen::setBanner(bool visible, const std::string& sdk) {
    if (visible) bannerSdk_ = sdk;
    if (bannerVisible_ == visible) return;
    bannerVisible_ = visible;
    // The reserve is a fraction of the screen height: a 144 banner gives 0.075, or 180 pixels on a
    // screen 2400 high.
    if (auto* ui = engine_.system<ui::UiSystem>())
        ui->bottomReserved = visible ? settings_.bannerHeight / 1920.0f : 0.0f;
    else if (visible)
        ui::UiSystem::of(engine_).bottomReserved = settings_.bannerHeight / 1920.0f;
    syncView();
}

void AdScreen::toast(const std::string& text) {
    MR_LOG_INFO("TOAST: %s", text.c_str());
    toastText_ = text;
    // A new toast replaces the old one and restarts its time.
    toastLeft_ = 2.5f;
    syncView();
}

void AdScreen::update() {
    const float dt = engine_.time().unscaledDeltaTime();
    if (toastLeft_ > 0.0f) toastLeft_ = std::max(0.0f, toastLeft_ - dt);
    if (showing_) {
        elapsed_ += dt;
        earnIfDue();
    }
    syncView();
}

void AdScreen::earnIfDue() {
    if (elapsed_ < ad_.seconds || ad_.format != AdFormat::Rewarded || rewardEarned_) return;
    // Set before the callback, so a finish called from inside it cannot grant the reward twice.
    rewardEarned_ = true;
    auto reward = ad_.onReward;  // a copy: the callback may close this ad
    if (reward) reward();
}

void AdScreen::syncView() {
    if (view_) view_->sync(*this);
}

}  // namespace mr
