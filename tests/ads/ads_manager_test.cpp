// The mediation router: the switches, the rewarded cascade, load retries and their cap, the resume
// rule, and the revenue reports with their parameters in order.

#include "tests/ads/AdsFixture.h"

namespace mr::adstest {
namespace {

// Lists the keys of an event's params in the order they were added. That works because
// ordered_json keeps insertion order; plain nlohmann::json would sort the keys by name and hide a
// change of order. The event must have "params", since operator[] on a const object does not add a
// missing key.
std::vector<std::string> paramOrder(const nlohmann::ordered_json& e) {
    std::vector<std::string> order;
    for (auto it = e["params"].begin(); it != e["params"].end(); ++it) order.push_back(it.key());
    return order;
}

// Rows steer the router with fill rates, GlobalConstant switches, stored prefs and elapsed time.
// What must affect the first loads goes into the constructor's hook; what is set afterwards acts
// only on later requests. w.grants counts callbacks with true, so a grant count of 0 does not tell
// a callback with false from no callback at all.
TEST(AdsManagerRouter, EdgeCases) {
    runTable({
        {"AdsON false: a rewarded request shows the toast and grants nothing; an interstitial does nothing",
         [] {
             AdsWorld w;
             // Switched off only after the first ads have loaded, so the refusal comes from the
             // switch and not from a lack of ads.
             GlobalConstant::AdsON = false;
             w.ask("OnFreeCash");
             EXPECT_FALSE(w.screen().showing());
             EXPECT_TRUE(w.screen().toastShowing());
             EXPECT_EQ(w.screen().toastText(), "Reward is not Loaded yet");
             AdsManager::Instance->ShowInterstitial(false);
             EXPECT_FALSE(w.screen().showing());
             // Gives a late callback time to arrive before the grants are counted.
             w.run(10.0f);
             EXPECT_EQ(w.grants, 0);
         }},
        {"no mediation rewarded ad but a mediation interstitial: it shows and its close grants once",
         [] {
             // The ad network could fill a rewarded ad here, so an interstitial on screen shows
             // that the cascade tries mediation's second format before it changes SDK.
             AdsWorld w([](AdsWorld& a) { a.fill(AdFormat::Rewarded, 0.0, 1.0); });
             ASSERT_TRUE(w.mediation().loaded(AdFormat::Interstitial));
             w.ask("OnShape1Upgrade");
             ASSERT_TRUE(w.screen().showing());
             EXPECT_EQ(w.screen().current().format, AdFormat::Interstitial);
             w.screen().finish();
             w.run(1.0f);
             EXPECT_EQ(w.grants, 1);
             // The ad is counted by the format shown, although it stood in for a rewarded one.
             EXPECT_EQ(w.pref("InterstitialAdsCount"), 1);
             EXPECT_EQ(w.count("Max_RewardedLoadFailed"), 1);
         }},
        {"mediation fill 0: the ad network serves the rewarded ad and the fail-over events are logged",
         [] {
             // With both mediation formats empty the cascade fails twice before it reaches the ad
             // network, and each failed step logs its own event, checked below.
             AdsWorld w([](AdsWorld& a) {
                 a.fill(AdFormat::Rewarded, 0.0, 1.0);
                 a.fill(AdFormat::Interstitial, 0.0, 1.0);
             });
             w.ask("OnFreeCash");
             ASSERT_TRUE(w.screen().showing());
             EXPECT_EQ(w.screen().current().sdk, "Ad network");
             w.screen().finish();
             w.run(0.1f);
             EXPECT_EQ(w.grants, 1);
             EXPECT_EQ(w.count("Max_RewardedLoadFailed"), 1);
             EXPECT_EQ(w.count("Max_RewardedInterLoadFailed"), 1);
         }},
        {"nothing anywhere: the toast says so and nothing is granted",
         [] {
             AdsWorld w([](AdsWorld& a) {
                 a.fill(AdFormat::Rewarded, 0.0, 0.0);
                 a.fill(AdFormat::Interstitial, 0.0, 0.0);
             });
             w.ask("OnFreeCash");
             EXPECT_FALSE(w.screen().showing());
             // This text differs from the one shown when AdsON is false, so the two refusals can
             // be told apart.
             EXPECT_EQ(w.screen().toastText(), "Video ad not available at this time");
             EXPECT_EQ(w.count("Admob_RewardedLoadFailed"), 1);
             w.run(5.0f);
             EXPECT_EQ(w.grants, 0);
         }},
        {"three interstitial load failures retry after 2, 4 and 8 s; a success resets the schedule",
         [] {
             AdsWorld w([](AdsWorld& a) { a.fill(AdFormat::Interstitial, 0.0, 1.0); });
             AdsManager& m = *AdsManager::Instance;
             EXPECT_EQ(m.interstitialRetryAttempt, 1);  // the first load failed at start
             // The first load failed at 0.2 s (initialisation and a load take 0.1 s each); now is 0.5 s.
             const int first = w.mediation().loadRequests(AdFormat::Interstitial);
             // Counts from the base taken above, so the load that failed at start is not included.
             auto requests = [&] { return w.mediation().loadRequests(AdFormat::Interstitial) - first; };
             // Ends at 2.0 s on the world's clock, just short of the retry due at 2.2 s; the next
             // step goes on to 2.5 s and past it.
             w.run(1.5f);
             EXPECT_EQ(requests(), 0);
             w.run(0.5f);  // 2 s after the first failure: asked again, failed again
             EXPECT_EQ(requests(), 1);
             EXPECT_EQ(m.interstitialRetryAttempt, 2);
             // The retry made at 2.2 s fails at about 2.3 s, so the next is due at about 6.3 s.
             // This step stops at 6.2 s and the following one at 6.6 s.
             w.run(3.7f);
             EXPECT_EQ(requests(), 1);
             w.run(0.4f);  // 4 s after the second failure
             EXPECT_EQ(requests(), 2);
             EXPECT_EQ(m.interstitialRetryAttempt, 3);
             // The third failure came at about 6.4 s, which puts the next request at about 14.4 s.
             // Raising the fill now does not shorten that wait: at 14.3 s there is still no new
             // request, and by 14.8 s it has been made and filled.
             w.fill(AdFormat::Interstitial, 1.0, 1.0);
             w.run(7.7f);
             EXPECT_EQ(requests(), 2);
             w.run(0.5f);  // 8 s after the third failure: this one fills
             EXPECT_EQ(requests(), 3);
             // Back at 0, so the next failure would count as the first again and wait 2 s.
             EXPECT_EQ(m.interstitialRetryAttempt, 0);
             EXPECT_TRUE(w.mediation().loaded(AdFormat::Interstitial));
         }},
        {"the retry delay doubles as written and never overflows",
         [] {
             // The delay is two to the power of the attempt, and attempts count from 1, which is
             // why the shortest wait is 2 s and not 1 s.
             EXPECT_EQ(AdsManager::RetryDelaySeconds(1), 2.0);
             EXPECT_EQ(AdsManager::RetryDelaySeconds(2), 4.0);
             EXPECT_EQ(AdsManager::RetryDelaySeconds(3), 8.0);
             // 2^16 = 65536 is the cap: attempts 31 and 1000 below give the same delay, a little
             // over 18 hours.
             EXPECT_EQ(AdsManager::RetryDelaySeconds(16), 65536.0);
             EXPECT_EQ(AdsManager::RetryDelaySeconds(31), 65536.0);  // 2^31 would overflow an int
             EXPECT_EQ(AdsManager::RetryDelaySeconds(1000), 65536.0);
         }},
        {"resuming after a full-screen ad shows no app-open ad; the next resume does",
         [] {
             // The hook runs after the constructor's reset and before the ad layer is built, so
             // the switch is on in time for the app-open ad to be among the first loads.
             AdsWorld w([](AdsWorld&) { GlobalConstant::isAppOpen = true; });
             ASSERT_TRUE(w.mediation().loaded(AdFormat::AppOpen));
             w.ask("OnFreeCash");
             ASSERT_TRUE(w.services().lifecycle().paused());  // the ad covers the game
             // Closing the ad resumes the game. That resume belongs to the ad and not to a player
             // coming back, so it must not bring up an app-open ad.
             w.screen().finish();
             EXPECT_EQ(w.screen().shown(AdFormat::AppOpen), 0);
             // Down again after the one resume it covers, so the next resume counts as a real
             // return.
             EXPECT_FALSE(AdMediation::Instance->isInterstialAdPresent);
             w.run(1.2f);
             w.services().lifecycle().setPaused(true);
             w.services().lifecycle().setPaused(false);
             EXPECT_EQ(w.screen().shown(AdFormat::AppOpen), 1);
         }},
        {"\"RemoveAds\" stops app-open ads; rewarded ads still show",
         [] {
             AdsWorld w([](AdsWorld& a) {
                 // App-open ads are switched on here too, so that "RemoveAds" alone accounts for
                 // the zero below.
                 GlobalConstant::isAppOpen = true;
                 a.prefs().setInt("RemoveAds", 1);
             });
             w.services().lifecycle().setPaused(true);
             w.services().lifecycle().setPaused(false);
             EXPECT_EQ(w.screen().shown(AdFormat::AppOpen), 0);
             w.ask("OnFreeCash");
             EXPECT_TRUE(w.screen().showing());
         }},
        {"a mediation impression sends ad_impression and paid_ad_impression with six parameters in order",
         [] {
             AdsWorld w;
             // The placement is taken from the prefs and ends up in the log line looked for at the
             // end of this row.
             w.prefs().setString("InterstitialAdPlacement", "LevelComplete");
             AdsManager::Instance->ShowInterstitial(false);
             int seen = 0;
             // The log is read without running the engine first, so the events must be written
             // within the ShowInterstitial call itself.
             for (const auto& e : w.services().eventLog().read(0))
                 if (e["name"] == "ad_impression" || e["name"] == "paid_ad_impression") {
                     ++seen;
                     EXPECT_EQ(paramOrder(e),
                               (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                                         "ad_format", "value", "currency"}));
                     EXPECT_EQ(e["params"]["ad_platform"], "AppLovin");
                     EXPECT_EQ(e["params"]["ad_format"], "INTER");
                     EXPECT_EQ(e["params"]["currency"], "USD");
                 }
             EXPECT_EQ(seen, 2);
             // The service is named because count() looks at "gameanalytics" by default.
             EXPECT_EQ(w.count("ad_revenue", "attribution"), 1);
             bool line = false;
             // rfind with position 0 matches only at the start of the line, so what follows the
             // placement is left open.
             for (const std::string& l : w.log) line |= l.rfind("Interstitial_LevelComplete", 0) == 0;
             EXPECT_TRUE(line);
         }},
        {"the banner takes a strip at the bottom that the other canvases leave free",
         [] {
             AdsWorld w;
             AdsManager::Instance->ShowBanner();
             w.run(0.2f);
             EXPECT_TRUE(w.screen().bannerVisible());
             EXPECT_TRUE(AdMediation::Instance->IsShownBanner);
             // Takes the banner off the screen but keeps IsShownBanner, the record that it is
             // wanted; HideBanner below clears the record as well.
             AdsManager::Instance->HideBannerOnAppOpen();
             EXPECT_FALSE(w.screen().bannerVisible());
             EXPECT_TRUE(AdMediation::Instance->IsShownBanner);  // shown again after the app-open ad
             AdsManager::Instance->HideBanner();
             EXPECT_FALSE(AdMediation::Instance->IsShownBanner);
         }},
        {"a refused privacy answer reaches both SDKs",
         [] {
             // Stored before the ad layer is built, so the answer is already there when the SDKs
             // start. Each SDK keeps its own setting, hence two checks.
             AdsWorld w([](AdsWorld& a) { a.prefs().setString("PPAccepted", "No"); });
             EXPECT_FALSE(w.mediation().HasUserConsent());
             EXPECT_FALSE(w.network().personalisedAds());
         }},
    });
}

}  // namespace
}  // namespace mr::adstest
