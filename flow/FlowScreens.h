#pragma once
// Builders for the flow's screens: the loading panel, the consent panel, the rating popup and the
// results screen. Each returns its component with every reference wired; objects that automation
// taps are named after the operation they call ("RewardMutiplyed", "OnContinueProgression_true").

#include <string>

#include "platform/core/GameObject.h"

namespace mr {

class Loading;
class MissionEnd;
class PrivacyPolicy;
class RateUsPopUp;

struct LoadingPanelDef {
    std::string target = "MainMenu";
    float startDelay = 0.0f;
    bool ShowAppOpen = false;
    bool SplashEvent = false;
    bool splash = false;  // the start-up look: big title instead of the plain loading card
};

// A full-screen loading panel (inactive unless active is set) under parent.
Loading& buildLoadingPanel(GameObject& parent, const LoadingPanelDef& def, bool active = false);

// The consent panel over the start-up screen, wired to a PrivacyPolicy on owner that enables startUp.
PrivacyPolicy& buildConsentPanel(GameObject& owner, Component& startUp);

// The five-star popup (inactive) under parent.
RateUsPopUp& buildRatePopup(GameObject& parent);

// The results screen on its own canvas under parent (the race's End screen); loading is the race's
// loading screen, or null to build one into the results screen.
MissionEnd& buildResultsScreen(GameObject& parent, Loading* loading = nullptr);

}  // namespace mr
