// The ad network fallback: floor types, "RemoveAds" at start, one reward per earned ad, the
// single-precision revenue report, the app-open toggle, and callbacks off the main thread.

#include <cmath>

#include "tests/ads/AdsFixture.h"

namespace mr::adstest {
namespace {

using Floor = AdMediation::RequestFloorType;

// Each row builds its own AdsWorld, whose constructor resets GlobalConstant and then runs 0.5 s,
// so the SDKs are initialised and the first loads answered before the row's first check. Rows
// share no state and can be moved. A failed ASSERT leaves only that row's lambda; the rows after
// it still run.
TEST(AdNetworkFallback, EdgeCases) {
    runTable({
        {"IsInterstitialReady(High, false) is false and loads nothing; (High, true) sees a loaded unit",
         [] {
             AdsWorld w;
             ASSERT_TRUE(AdMediation::IsInterstitialReady(Floor::AllPrice, false));
             // Counted after the AllPrice call, so a load made by that call is not charged to the
             // High call below.
             const int loads = w.network().loadRequests(AdFormat::Interstitial);
             EXPECT_FALSE(AdMediation::IsInterstitialReady(Floor::High, false));
             EXPECT_EQ(w.network().loadRequests(AdFormat::Interstitial), loads);
             EXPECT_TRUE(AdMediation::IsInterstitialReady(Floor::High, true));
         }},
        {"\"RemoveAds\" = 1 at start preloads a rewarded ad but no interstitial and no app-open ad",
         [] {
             // The flag must be stored before the ad layer is built: the constructor's own run
             // already makes the first loads.
             AdsWorld w([](AdsWorld& a) { a.prefs().setInt("RemoveAds", 1); });
             EXPECT_EQ(w.network().loadRequests(AdFormat::Interstitial), 0);
             EXPECT_EQ(w.network().loadRequests(AdFormat::AppOpen), 0);
             // The control for the two zeros above: loading did take place, and only these two
             // formats were left out.
             EXPECT_EQ(w.network().loadedCount(AdFormat::Rewarded), 1);
         }},
        {"a reward from this SDK adds one \"RewardedAdsCount\" and calls ActionVideo(true) once",
         [] {
             AdsWorld w;
             // Set after construction, because the constructor's reset would undo an earlier
             // value; the destructor resets it for the next row.
             GlobalConstant::isMediation = false;
             int actionVideoCalls = 0;
             w.profile->RewardedVideo([&](bool ok) { actionVideoCalls += ok; }, "OnFreeGold");
             ASSERT_TRUE(w.screen().showing());
             EXPECT_EQ(w.screen().current().sdk, "Ad network");
             w.screen().finish();
             // The SDK delivers off the main thread, as the last check confirms, so the engine
             // gets 0.1 s before the results are read.
             w.run(0.1f);
             EXPECT_EQ(w.pref("RewardedAdsCount"), 1);
             EXPECT_EQ(actionVideoCalls, 1);
             EXPECT_TRUE(w.logged("Rewarded Claimed"));
             EXPECT_TRUE(w.network().lastDeliveryOffMainThread());
         }},
        {"1234567 micros report 1.234567 in single precision with its currency; attribution in USD",
         [] {
             AdsWorld w;
             w.profile->servicesInitialized = true;
             AdMediation::ReportRevenue({.Value = 1234567, .CurrencyCode = "EUR"}, "Rewarded");
             // 1234567 is exact in a float, but the quotient is not: it is rounded to the nearest
             // float and then widened, which leaves it slightly off 1.234567. A report calculated
             // in double would fail this exact comparison.
             const double expected = static_cast<double>(1234567.0f / 1000000.0f);
             int seen = 0;
             for (const auto& e : w.services().eventLog().read(0)) {
                 if (e["name"] == "ad_impression" || e["name"] == "paid_ad_impression") {
                     ++seen;
                     EXPECT_EQ(e["params"]["value"].get<double>(), expected);
                     EXPECT_NE(e["params"]["value"].get<double>(), 1.234567);  // not the double quotient
                     EXPECT_EQ(e["params"]["currency"], "EUR");
                     EXPECT_EQ(e["params"]["ad_format"], "Admob_Rewarded");
                     std::vector<std::string> order;
                     for (auto it = e["params"].begin(); it != e["params"].end(); ++it)
                         order.push_back(it.key());
                     // Five keys here; the mediation report also carries "ad_unit_name".
                     EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "ad_format",
                                                                "value", "currency"}));
                 }
                 if (e["name"] == "ad_revenue") {
                     EXPECT_EQ(e["params"]["source"], "admob_sdk");
                     EXPECT_EQ(e["params"]["currency"], "USD");
                 }
             }
             // Without this count an empty log would pass, since the checks above run only for
             // matching events.
             EXPECT_EQ(seen, 2);
         }},
        {"two ShowAppOpenAd calls within 1 s show one ad",
         [] {
             AdsWorld w;
             AdMediation& m = *AdMediation::Instance;
             ASSERT_TRUE(m.ad);
             m.ShowAppOpenAd();
             w.screen().close();
             w.run(0.3f);  // dismissed, the next one loaded
             ASSERT_TRUE(m.ad);
             // Only 0.3 s after the first call. An ad is ready, as just asserted, so it is the
             // time limit that holds this one back.
             m.ShowAppOpenAd();
             EXPECT_EQ(w.screen().shown(AdFormat::AppOpen), 1);
             w.run(1.0f);
             m.ShowAppOpenAd();
             EXPECT_EQ(w.screen().shown(AdFormat::AppOpen), 2);
         }},
        {"a callback arriving after the ad objects are gone touches nothing",
         [] {
             AdsWorld w;
             AdMediation::CreateAndLoadRewardedAd();  // answers in 0.1 s
             AdMediation::Instance->LoadAdAppOpen();
             // Both loads are still unanswered here, and the 0.5 s that follow let their answers
             // arrive. Destroying this one object clears both Instance pointers.
             w.engine->destroy(AdMediation::Instance->gameObject());
             w.run(0.5f);
             EXPECT_EQ(AdMediation::Instance, nullptr);
             EXPECT_EQ(AdsManager::Instance, nullptr);
         }},
    });
}

}  // namespace
}  // namespace mr::adstest
