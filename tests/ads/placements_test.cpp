// Placements, triggers, timers and reward hooks: the video events around a request, the level
// rules of the after-level trigger, IsAllAds and RemoveAds, the town timer and its back button, a
// throwing reward callback, the menu's rewarded offer through the real chain.

#include <stdexcept>

#include "ads/Adscaller_Quenlark.h"
#include "ads/DestroyAdsLoadPannel.h"
#include "ads/InterstitialCallAfterTime.h"
#include "tests/ads/AdsFixture.h"

namespace mr::adstest {
namespace {

// Activates a trigger at a stored level position; answers whether an interstitial came up.
bool trigger(AdsWorld& w, int level, bool forceAd, bool isLevelAd) {
    // The level is stored before the object wakes, so the trigger already finds it when it is
    // activated below.
    w.profile->setLevel(level);
    GameObject& o = w.engine->createObject("LevelCompleteAd");
    // Switched off before the component is added, so that forceAd, isLevelAd and the placement are
    // all in place when activation sets the trigger going. On an active object the component could
    // start with its default fields.
    o.setActive(false);
    auto& t = o.addComponent<Adscaller_Quenlark>();
    t.forceAd = forceAd;
    t.isLevelAd = isLevelAd;
    w.prefs().setString("InterstitialAdPlacement", "LevelComplete");
    // The count runs on through the whole world, so only the rise across the activation tells
    // whether this call showed an ad. Without it, a second call in the same world would pass on
    // the first call's interstitial.
    const int before = w.screen().shown(AdFormat::Interstitial);
    o.setActive(true);
    const bool shown = w.screen().shown(AdFormat::Interstitial) > before;
    // The ad is finished here so that the next call starts with a free screen.
    if (w.screen().showing()) w.screen().finish();
    w.run(0.3f);  // the next interstitial loads
    return shown;
}

// Steps the physics clock of the town timer by whole seconds.
void townSeconds(AdsWorld& w, float seconds) {
    w.run(seconds);
    // An ad that came up during the run stays on screen until the run ends, and is finished only
    // then.
    if (w.screen().showing()) w.screen().finish();
}

TEST(AdPlacements, EdgeCases) {
    runTable({
        {"\"LevelSkipped\" sends its video event before the ad and \"Completed\" after the reward",
         [] {
             AdsWorld w;
             w.ask("LevelSkipped");
             auto names = w.events("gameanalytics");
             ASSERT_FALSE(names.empty());
             // Checked while the ad is still on screen, which is what proves the order: the
             // placement's event is out and the completion is not.
             EXPECT_EQ(w.count("Video_LevelSkipped"), 1);
             EXPECT_EQ(w.count("Video_Completed"), 0);
             EXPECT_EQ(w.prefs().getString("RewardedAdPlacement"), "LevelSkipped");
             EXPECT_EQ(w.screen().current().placement, "LevelSkipped");
             w.screen().finish();
             EXPECT_EQ(w.count("Video_Completed"), 1);
             EXPECT_EQ(w.grants, 1);
             EXPECT_GE(w.profile->Xps(), 30);  // a fresh profile: 30..64 stays below the first rank-up
             EXPECT_LE(w.profile->Xps(), 64);
         }},
        {"one reward, one \"RewardedAdsCount\", one grant; closed early: nothing",
         [] {
             AdsWorld w;
             w.ask("OnFreeCash");
             w.run(2.0f);
             w.screen().close();  // before the count-down ends
             w.run(0.5f);
             EXPECT_EQ(w.grants, 0);
             EXPECT_EQ(w.pref("RewardedAdsCount"), 0);
             w.ask("OnFreeCash");
             w.run(9.0f);  // the count-down runs out: the reward is earned
             // The grant is already counted while the ad is still open. The same check after the
             // close catches a second grant made by closing.
             EXPECT_EQ(w.grants, 1);
             w.screen().close();
             w.run(0.5f);
             EXPECT_EQ(w.grants, 1);
             EXPECT_EQ(w.pref("RewardedAdsCount"), 1);
         }},
        {"adAfterLevel 3: a level trigger at position 2 shows nothing, at 3 it shows",
         [] {
             AdsWorld w;
             GlobalConstant::adAfterLevel = 3;
             EXPECT_FALSE(trigger(w, 2, true, true));
             // The limit itself counts: with adAfterLevel at 3, position 3 shows and position 2
             // does not.
             EXPECT_TRUE(trigger(w, 3, true, true));
         }},
        {"isAlternateLevelAd: position 4 shows nothing, 5 shows",
         [] {
             AdsWorld w;
             GlobalConstant::isAlternateLevelAd = true;
             EXPECT_FALSE(trigger(w, 4, true, true));
             EXPECT_TRUE(trigger(w, 5, true, true));
         }},
        {"an unforced trigger shows only with IsAllAds; the placement reaches the Inter_ event",
         [] {
             AdsWorld w;
             EXPECT_FALSE(trigger(w, 1, false, false));
             // The flag is the only thing that changes between the two calls, so the different
             // answers come from it alone.
             w.profile->setIsAllAds(true);
             EXPECT_TRUE(trigger(w, 1, false, false));
             // One event over both calls: the trigger that showed nothing sent none.
             EXPECT_EQ(w.count("Inter_LevelComplete"), 1);
         }},
        {"ads removed: level triggers show nothing, the town timer still does",
         [] {
             AdsWorld w;
             w.profile->setIsRemoveAds(true);
             EXPECT_FALSE(trigger(w, 5, true, true));
             w.engine->createObject("Town").addComponent<InterstitialCallAfterTime>();
             townSeconds(w, 41.0f);
             // The level trigger added nothing to this count, so the single interstitial is the
             // timer's, from 41 s against a period of 40 s.
             EXPECT_EQ(w.screen().shown(AdFormat::Interstitial), 1);
         }},
        {"town timer: one interstitial per 40 s of unpaused play; back at 10 s after it none, at 16 s one",
         [] {
             AdsWorld w;
             auto& timer = w.engine->createObject("Town").addComponent<InterstitialCallAfterTime>();
             townSeconds(w, 39.0f);
             EXPECT_EQ(w.screen().shown(AdFormat::Interstitial), 0);
             // 39 s and 1.5 s make 40.5 s, just past the period.
             townSeconds(w, 1.5f);
             EXPECT_EQ(w.screen().shown(AdFormat::Interstitial), 1);
             timer.PauseTimer(true);
             // Longer than a whole period, so a timer that kept counting while paused would show a
             // second ad here.
             townSeconds(w, 60.0f);
             EXPECT_EQ(w.screen().shown(AdFormat::Interstitial), 1);
             timer.PauseTimer(false);
             // Written straight into the timer, so no play time has to be stepped and no timer ad
             // can come between.
             timer.passingTime = 10.0f;  // 10 s after the timer ad
             timer.AdOnBackButton();
             EXPECT_EQ(w.screen().shown(AdFormat::Interstitial), 1);
             // The placement reads RUN_Meta after a press that showed nothing, so the stored value
             // is no proof that an ad ran.
             EXPECT_EQ(w.prefs().getString("InterstitialAdPlacement"), "RUN_Meta");
             timer.passingTime = 16.0f;
             timer.AdOnBackButton();
             EXPECT_EQ(w.screen().shown(AdFormat::Interstitial), 2);
         }},
        {"a reward callback that throws is logged and the game goes on",
         [] {
             AdsWorld w;
             // Asked through the profile directly, to hand in a callback that throws.
             w.profile->RewardedVideo([](bool) { throw std::runtime_error("boom"); }, "OnFreeGold");
             w.screen().finish();
             w.run(0.5f);
             bool logged = false;
             for (const std::string& l : w.log) logged |= l.find("boom") != std::string::npos;
             EXPECT_TRUE(logged);
             EXPECT_EQ(w.count("Video_Completed"), 1);
             // A second request must still bring up an ad, which shows that the exception did not
             // leave the ad flow stuck.
             w.ask("OnFreeCash");
             EXPECT_TRUE(w.screen().showing());
         }},
        {"the ad-load overlay removes itself 0.3 s after it shows",
         [] {
             AdsWorld w;
             GameObject& panel = w.engine->createObject("AdsLoadPannel");
             panel.addComponent<DestroyAdsLoadPannel>();
             // The Ref can still be tested once the object is gone, when the plain reference above
             // must no longer be used.
             Ref<GameObject> held = panel.ref();
             w.run(0.2f);
             EXPECT_TRUE(held);
             // 0.4 s in all, past the 0.3 s; the check before it stood at 0.2 s.
             w.run(0.2f);
             EXPECT_FALSE(held);
         }},
        {"the attribution lines count interstitials and rewards together",
         [] {
             AdsWorld w;
             AdsManager::Instance->ShowInterstitial(false);
             w.screen().finish();
             w.ask("OnFreeCash");
             w.screen().finish();
             EXPECT_TRUE(w.logged("Max_interstitail_count"));
             EXPECT_TRUE(w.logged("af_rv_inter_watched_1"));
             // With one interstitial and one reward, a count of 2 is reached only if both feed the
             // same counter.
             EXPECT_TRUE(w.logged("af_rv_inter_watched_2"));
         }},
    });
}

}  // namespace
}  // namespace mr::adstest
