#pragma once
// What the simulated ad SDKs put in the window: one full-screen house ad at a time (a card for one
// of the game's own features, a visible count-down, a close control once it ends), the banner
// strip at the bottom that the other canvases leave room for, and the system's short toast.
// A full-screen ad other than app-open pauses the app while it covers the game, as on a phone.
// Main thread only; the count-down runs on unscaled time.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/services/AdSettings.h"

namespace mr {

class AppLifecycle;
class AdScreenView;

struct FullScreenAd {
    std::string sdk{};  // shown in the corner: which SDK served it
    AdFormat format = AdFormat::Interstitial;
    std::string unitId{};
    std::string placement{};
    float seconds = 5.0f;                  // count-down before the close control shows
    std::function<void()> onReward{};      // rewarded ads: once, when the count-down ends
    std::function<void(bool)> onClosed{};  // with whether the reward was earned
};

class AdScreen {
public:
    AdScreen(Engine& engine, const AdSettings& settings, AppLifecycle& lifecycle);
    ~AdScreen();

    // False when a full-screen ad is already on screen.
    bool show(FullScreenAd ad);
    bool showing() const { return showing_; }
    const FullScreenAd& current() const { return ad_; }
    float remaining() const;  // seconds left in the count-down
    bool closeable() const { return showing_ && elapsed_ >= ad_.seconds; }
    bool rewardEarned() const { return rewardEarned_; }
    const HouseAd& houseAd() const;
    // The close control; closing a rewarded ad before its count-down ends earns nothing.
    void close();
    // Runs the count-down out (the reward, if any, is earned), then closes.
    void finish();
    // The last full-screen ad closed: its format and whether it earned its reward (for scripts).
    std::string lastClosed;
    bool lastRewardEarned = false;
    // How many full-screen ads of a format have been shown this run.
    int shown(AdFormat format) const { return shownPerFormat_[static_cast<int>(format)]; }

    void setBanner(bool visible, const std::string& sdk);
    bool bannerVisible() const { return bannerVisible_; }
    const std::string& bannerSdk() const { return bannerSdk_; }
    float bannerHeight() const { return settings_.bannerHeight; }

    // The system's short toast ("Video ad not available at this time"), 2.5 s.
    void toast(const std::string& text);
    const std::string& toastText() const { return toastText_; }
    bool toastShowing() const { return toastLeft_ > 0.0f; }

    void update();  // every frame, from Services

private:
    void closeNow();
    void earnIfDue();
    void syncView();

    Engine& engine_;
    const AdSettings& settings_;
    AppLifecycle& lifecycle_;
    std::unique_ptr<AdScreenView> view_;
    FullScreenAd ad_;
    bool showing_ = false;
    float elapsed_ = 0.0f;
    bool rewardEarned_ = false;
    int shownCount_ = 0;
    int shownPerFormat_[kAdFormatCount] = {};
    bool bannerVisible_ = false;
    std::string bannerSdk_;
    std::string toastText_;
    float toastLeft_ = 0.0f;
};

}  // namespace mr
