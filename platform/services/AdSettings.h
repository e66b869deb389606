#pragma once
// How the simulated ad SDKs behave, from the "ads" section of settings.json: load latency, fill and
// display-failure rates per format and SDK, revenue per impression, the length of each full-screen
// ad, the ids handed to the game, and the house ads drawn in the window. The defaults make every ad
// load and show.

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace mr {

enum class AdFormat { Interstitial = 0, Rewarded = 1, AppOpen = 2, Banner = 3 };
inline constexpr int kAdFormatCount = 4;
const char* adFormatName(AdFormat format);  // "interstitial", "rewarded", "appOpen", "banner"
bool parseAdFormat(const std::string& name, AdFormat& out);

// One SDK's behaviour, indexed by AdFormat.
struct AdSdkBehaviour {
    std::array<double, kAdFormatCount> fill{1.0, 1.0, 1.0, 1.0};             // chance a load succeeds
    std::array<double, kAdFormatCount> displayFailure{0.0, 0.0, 0.0, 0.0};   // chance a show fails
    std::array<double, kAdFormatCount> revenue{0.012, 0.025, 0.008, 0.001};  // USD per impression
};

struct HouseAd {
    std::string title;
    std::string text;
};

struct AdSettings {
    float loadSeconds = 0.5f;                                               // unscaled, per load
    std::array<float, kAdFormatCount> showSeconds{5.0f, 8.0f, 3.0f, 0.0f};  // count-down per format
    float bannerHeight = 150.0f;  // canvas units of a 1920-unit-high screen

    AdSdkBehaviour mediation;
    std::string mediationSdkKey =
        "SIMULATEDmediationSDKkey0000000000000000000000000000000000000000000000000000000000000";
    std::string mediationInterstitialUnitId = "0a1b2c3d4e5f6071";
    std::string mediationRewardedUnitId = "1b2c3d4e5f607182";
    std::string mediationAppOpenUnitId = "ENTER_AppOpen_AD_UNIT_ID_HERE";
    std::string mediationBannerUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    std::vector<std::string> mediationNetworks{"AppLovin", "Unity Ads", "Vungle"};

    AdSdkBehaviour adNetwork;
    std::string adNetworkCurrency = "USD";
    std::string adAppId = "ca-app-pub-0000000000000000~0000000000";
    std::string adBannerUnitId = "ca-app-pub-0000000000000000/1000000000";
    std::string adInterstitialUnitId = "ca-app-pub-0000000000000000/2000000000";
    std::string adRewardedUnitId = "ca-app-pub-0000000000000000/3000000000";
    std::string adAppOpenUnitId = "ca-app-pub-0000000000000000/4000000000";

    std::vector<HouseAd> houseAds{
        {"SHAPE SHIFT RALLY", "Tap a shape button to become a boat, a tank or a balloon mid-race!"},
        {"BUILD YOUR TOWN", "Walk your hero round the islands and raise buildings with gold."},
        {"SPIN THE WHEEL", "A free spin every day: cash, gold and super shapes to win."},
        {"HOVER BOARD BOOST", "Watch an ad at the start line and fly past every rival."},
    };

    // Reads an "ads" object. Anything missing keeps its default; anything malformed is dropped and
    // reported in one warning for the whole section.
    static AdSettings fromJson(const nlohmann::json& ads);
};

}  // namespace mr
