// Consent on the first start only, stored as given; the rating popup and its review flow.

#include <gtest/gtest.h>

#include "ads/PrivacyPolicy.h"
#include "ads/RateUsPopUp.h"
#include "ads/StoreReview.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuild.h"
#include "sound/VibrationController.h"
#include "tests/flow/FlowFixture.h"

namespace mr::flowtest {
namespace {

// Stands for the start-up loader: counts how often it was enabled.
class Loader : public Component {
public:
    // A count and not a flag, so that a test also notices a loader that was started twice.
    int enables = 0;
    void onEnable() override { ++enables; }
};

// Builds a start-up object with a disabled loader, a hidden consent panel and the policy that
// decides between them. A test sets the stored answer first, calls start(), and then reads the
// panel, the loader, the prefs and the requests recorded by adRouter.
class Consent : public FlowTest {
protected:
    PrivacyPolicy& start() {
        // Spans the whole build, because the policy gets its panel and startUp only after
        // addComponent, while the tests read its decision as soon as start() returns, without a
        // tick.
        Engine::BuildScope build(*engine);
        GameObject& o = engine->createObject("StartUp");
        auto& l = o.addComponent<Loader>();
        // Off from the beginning, so that an enable counted later is the policy's doing.
        l.setEnabled(false);
        loader = refOf(&l);
        GameObject& panel = o.createChild("ConsentPanel");
        panel.setActive(false);
        auto& policy = o.addComponent<PrivacyPolicy>();
        policy.panel = panel.ref();
        policy.startUp = refOf<Component>(&l);
        return policy;
    }
    // Points to the loader of the latest start() call; each call replaces it.
    Ref<Loader> loader;
};

TEST_F(Consent, TheFirstStartAsksAndWaits) {
    PrivacyPolicy& policy = start();
    EXPECT_TRUE(policy.panel->activeSelf());
    EXPECT_FALSE(loader->enabled());
    EXPECT_FALSE(prefs().hasKey("PPAccepted"));
    EXPECT_TRUE(adRouter->requests.empty());  // nothing told to the ad services yet
}

TEST_F(Consent, AcceptingStoresYesPassesConsentAndGoesOn) {
    PrivacyPolicy& policy = start();
    policy.PrivacyPolicyAccepted();
    EXPECT_EQ(prefs().getString("PPAccepted"), "Yes");
    EXPECT_EQ(adRouter->count("Consent:true"), 1);
    EXPECT_FALSE(policy.panel->activeSelf());
    EXPECT_EQ(loader->enables, 1);
}

TEST_F(Consent, RefusingIsStoredAsARefusalAndTheGameGoesOn) {
    PrivacyPolicy& policy = start();
    policy.Rejected();
    // A refusal is stored as a value of its own. With no key at all, the next start would take the
    // player for a new one and ask again.
    EXPECT_EQ(prefs().getString("PPAccepted"), "No");
    EXPECT_EQ(adRouter->count("Consent:false"), 1);
    EXPECT_EQ(adRouter->count("Consent:true"), 0);
    EXPECT_EQ(loader->enables, 1);
}

TEST_F(Consent, LaterStartsUseTheStoredAnswerWithoutAsking) {
    for (const char* stored : {"Yes", "No"}) {
        prefs().setString("PPAccepted", stored);
        // The router lives through both passes, and the list is compared whole below, so the first
        // pass must leave nothing in it.
        adRouter->requests.clear();
        PrivacyPolicy& policy = start();
        EXPECT_FALSE(policy.panel->activeSelf()) << stored;
        EXPECT_EQ(loader->enables, 1) << stored;
        EXPECT_EQ(adRouter->requests,
                  std::vector<std::string>{std::string("Consent:") + (stored[0] == 'Y' ? "true" : "false")});
        // Removes this start-up object before the next pass builds another. The new loader counts
        // from 0, which is why one enable is expected in both passes.
        policy.gameObject().destroy();
        engine->tick(0.01f);
    }
}

TEST_F(Consent, ThePolicyLinkOpensOnlyTheHttpsPage) {
    PrivacyPolicy& policy = start();
    StoreReview& store = StoreReview::of(*engine);
    policy.PP();
    // An ASSERT, because log[0] on an empty vector would be undefined behaviour.
    ASSERT_EQ(store.log.size(), 1u);
    EXPECT_EQ(store.log[0], "OpenURL " + store.pages.privacyPolicy);
    // Refused by its return value: the scheme is not https.
    EXPECT_FALSE(store.OpenURL("file:///etc/passwd"));
}

class Rating : public FlowTest {
protected:
    // Makes a popup with five stars on its own canvas. Stars are numbered from 0, so
    // OnClickStar(2) is the third star and OnClickStar(4) the fifth.
    RateUsPopUp& open() {
        Engine::BuildScope build(*engine);
        GameObject& canvas = ui::createCanvas(*engine).gameObject();
        GameObject& o = ui::createElement(canvas, "Popup");
        auto& popup = o.addComponent<RateUsPopUp>();
        for (int i = 0; i < 5; ++i)
            popup.stars.push_back(refOf(&ui::createImage(o, "Star" + std::to_string(i), {})));
        popup.SubmitBtn = refOf(&ui::createButton(o, "Submit", {}));
        popup.onClosed = [this] { ++closed; };
        return popup;
    }
    int closed = 0;
};

// The upper end of the low ratings: star index 2 only marks the game as rated, while index 3, used
// in a test below, already goes on to the review flow.
TEST_F(Rating, TheThirdStarClosesMarksRatedAndStartsNoReview) {
    RateUsPopUp& popup = open();
    engine->tick(0.01f);
    EXPECT_FALSE(popup.SubmitBtn->interactable);
    popup.OnClickStar(2);
    EXPECT_EQ(prefs().getInt("IsGameRated"), 1);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(closed, 1);
    // The same half second is enough for a launch in the next test, so its absence here means that
    // none was started.
    engine->advance(0.5f);
    auto& log = StoreReview::of(*engine).log;
    EXPECT_EQ(std::count(log.begin(), log.end(), "LaunchReviewFlow"), 0);
}

TEST_F(Rating, TheFifthStarBeforeTheInformationArrivesAsksAgainThenLaunches) {
    RateUsPopUp& popup = open();
    engine->tick(0.01f);  // first frame: the first request is on its way
    // Clicked after a single tick, before the first request is answered. The click therefore asks
    // again and launches when the information arrives, which gives two requests and one launch in
    // the log.
    popup.OnClickStar(4);
    engine->advance(0.5f);
    auto& log = StoreReview::of(*engine).log;
    EXPECT_EQ(log, (std::vector<std::string>{"RequestReviewFlow", "RequestReviewFlow", "LaunchReviewFlow"}));
}

TEST_F(Rating, AFailedLaunchOpensTheStorePage) {
    StoreReview& store = StoreReview::of(*engine);
    store.launchFails = true;
    RateUsPopUp& popup = open();
    // Unlike the single tick above, this is long enough for the answer, so the click goes straight
    // to the launch, which is set to fail.
    engine->advance(0.2f);  // the information has arrived
    popup.OnClickStar(3);
    engine->advance(0.5f);
    EXPECT_EQ(store.log.back(), "OpenURL " + store.pages.appPage());
}

TEST_F(Rating, NotNowClosesAndStoresNothing) {
    RateUsPopUp& popup = open();
    engine->tick(0.01f);
    popup.OnClickNotNow();
    // The key stays absent, whereas a star click stores 1.
    EXPECT_FALSE(prefs().hasKey("IsGameRated"));
    EXPECT_EQ(closed, 1);
}

TEST_F(Rating, VibrationAsksForTenMilliseconds) {
    GameObject& o = engine->createObject("Buzz");
    o.addComponent<VibrationController>().PerformVibration();
    // of() returns the Vibrator that PerformVibration created on first use, so its list holds that
    // one request.
    EXPECT_EQ(Vibrator::of(*engine).requests(), std::vector<long long>{10});
}

}  // namespace
}  // namespace mr::flowtest
