/*
 * Holds the start-up loader back until a consent answer exists. A stored answer is applied
 * straight from awake; otherwise PrivacyPolicyAccepted or Rejected supplies it. Each path gives
 * the router the answer before goOn enables the loader, so what the loader starts finds consent
 * already set.
 */
#include "ads/PrivacyPolicy.h"

#include "ads/AdRouter.h"
#include "ads/StoreReview.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace mr {

namespace {
PrefsStore* prefsOf(Engine& engine) {
    PrefsStore* prefs = engine.system<PrefsStore>();
    if (!prefs)
        MR_LOG_ERROR("ADS: no preference store; the consent answer is not kept (register PrefsStore first)");
    return prefs;
}
}  // namespace

void PrivacyPolicy::awake() {
    PrefsStore* prefs = prefsOf(engine());
    if (prefs && prefs->hasKey(kKey)) {
        // Any stored text other than "Yes" counts as refusal.
        AdRouter::of(engine()).SetUserConsent(prefs->getString(kKey) == "Yes");
        goOn();
        return;
    }
    // The loader must be off before the panel waits, or start-up would run on without an answer.
    if (startUp) startUp->setEnabled(false);
    if (panel) {
        panel->setActive(true);
    } else {
        MR_LOG_WARN("ADS: PrivacyPolicy has no consent panel; going on without personalised ads");
        // With nothing to ask on, the refusal is stored too, so later starts take the branch
        // above.
        Rejected();
    }
}

void PrivacyPolicy::PrivacyPolicyAccepted() {
    if (PrefsStore* prefs = prefsOf(engine())) prefs->setString(kKey, "Yes");
    AdRouter::of(engine()).SetUserConsent(true);
    goOn();
}

void PrivacyPolicy::Rejected() {
    if (PrefsStore* prefs = prefsOf(engine())) prefs->setString(kKey, "No");
    AdRouter::of(engine()).SetUserConsent(false);
    goOn();
}

void PrivacyPolicy::PP() {
    StoreReview& store = StoreReview::of(engine());
    store.OpenURL(store.pages.privacyPolicy);
}

void PrivacyPolicy::goOn() {
    if (panel) panel->setActive(false);
    if (Component* loader = startUp.get()) {
        loader->setEnabled(true);
    } else {
        MR_LOG_WARN(
            "ADS: PrivacyPolicy has no start-up loader to enable; wire startUp in the start-up scene");
    }
}

}  // namespace mr
