/*
 * Switches the race's screens and keeps the clock in step with them. Buttons and the back key end
 * up in SetScreen, which remembers one earlier screen so that the pause menu can return to it. Two
 * things can stop the clock, the pause menu and the no-internet panel, and offlinePaused_ records
 * when the panel did it, so that removing the panel does not start a race the menu is holding. The
 * ways out to another scene set the clock running first and then go through showLoading.
 */
#include "race/hud/GameplayUI.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Services.h"
#include "platform/time/Time.h"
#include "profile/Controller.h"
#include "race/GameController.h"
#include "sound/SoundController.h"
#include "ui/Label.h"

namespace mr {

void GameplayUI::awake() {
    GameController::Instance(engine()).gameUI = ref<GameplayUI>();
}

void GameplayUI::onDestroy() {
    // Whatever road leaves a paused race, the next scene runs on a clock that moves.
    if (current == ScreenName::Paused) engine().time().setTimeScale(1.0f);
}

// prevScreen is overwritten on every call, even when temp is already showing, so only one step
// back is kept. A name with no entry in Screens hides them all.
void GameplayUI::SetScreen(ScreenName temp) {
    prevScreen = current;
    current = temp;
    for (auto& s : Screens)
        if (s.Object) s.Object->setActive(s.Name == temp);
}

void GameplayUI::ShowMission(const std::string& title, const std::string& detail) {
    setLabel(missionTitle.get(), title);
    setLabel(missionDescription.get(), detail);
}

bool GameplayUI::isOnline() const {
    Services* s = engine().system<Services>();
    return !s || s->reachability().internetReachability() != NetworkReachability::NotReachable;
}

void GameplayUI::update() {
    // The panel is only raised here. When the network returns it stays up until
    // OnOkInternetConnectionPanel closes it.
    if (NoInternetPanel && !NoInternetPanel->activeSelf() && !isOnline()) NoInternetPanel->setActive(true);
    // Under the panel every control is covered, the pause button too: the back key waits.
    if (pauseUnderOfflinePanel()) return;
    // The back key (Esc on a desktop) opens and closes the pause menu; on the intro it goes home.
    if (engine().input().backPressed()) {
        // The else chain matters: OnPauseButton changes current to Paused, so separate tests would
        // resume the race on the same key press.
        if (current == ScreenName::HUD)
            OnPauseButton();
        else if (current == ScreenName::Paused)
            OnResumeButton();
        else if (current == ScreenName::Start)
            OnHomeButton();
    }
}

bool GameplayUI::pauseUnderOfflinePanel() {
    const bool covered = NoInternetPanel && NoInternetPanel->activeInHierarchy();
    Time& time = engine().time();
    if (covered && current == ScreenName::HUD) {
        // A clock that is already stopped is not claimed, so it will not be restarted from here
        // when the panel goes.
        if (time.timeScale() != 0.0f) {
            time.setTimeScale(0.0f);
            offlinePaused_ = true;
        }
    } else if (offlinePaused_) {
        offlinePaused_ = false;
        // If the pause menu is showing by now, the clock stays at 0 and OnResumeButton starts it
        // later.
        if (current != ScreenName::Paused) time.setTimeScale(1.0f);
    }
    return covered;
}

void GameplayUI::OnOkInternetConnectionPanel() {
    if (isOnline()) {
        if (NoInternetPanel) NoInternetPanel->setActive(false);
        // Called at once, with the panel just hidden, so the clock restarts now and not at the
        // next update.
        pauseUnderOfflinePanel();
        return;
    }
    // A phone opens its Wi-Fi settings here; the desktop has none to open, so the panel just stays.
    MR_LOG_INFO("GAMEPLAY: still offline; the no-internet panel stays until the network is back");
}

void GameplayUI::OnPauseButton() {
    // Once the player has crossed the finish there is nothing left to pause: the results come.
    if (GameController* gc = GameController::instanceOrNull(engine()); gc && gc->IsGameEnd) return;
    // Pausing twice would store Paused as prevScreen, and resuming would then lead back to the
    // pause menu.
    if (current == ScreenName::Paused || current == ScreenName::End || current == ScreenName::Loading) return;
    SetScreen(ScreenName::Paused);
    // Instance is static and may belong to another engine, so the event is sent only when the
    // controller runs in this one.
    if (Controller* c = Controller::Instance; c && &c->engine() == &engine()) c->DesignEvent("Paused");
    // The placement is written before adsCaller is activated, so it is already stored when the
    // caller wakes.
    if (PrefsStore* prefs = engine().system<PrefsStore>())
        prefs->setString("InterstitialAdPlacement", "PauseButton");
    if (adsCaller) adsCaller->setActive(true);
    engine().time().setTimeScale(0.0f);
}

// After HUD and then Paused, prevScreen is HUD, so that screen comes back with the clock at normal
// speed.
void GameplayUI::OnResumeButton() {
    engine().time().setTimeScale(1.0f);
    SetScreen(prevScreen);
}

void GameplayUI::OnHomeButton() {
    engine().time().setTimeScale(1.0f);
    if (SoundController::Instance) SoundController::Instance->Click(1);
    showLoading();
}

void GameplayUI::OnMetaButtonClick() {
    engine().time().setTimeScale(1.0f);
    loadingTarget = "Meta";
    // The loading component is told its target before the Loading screen is shown, because
    // showLoading leaves the work to it whenever the callback is set.
    if (loading) loading(loadingTarget);
    if (SoundController::Instance) SoundController::Instance->Click(1);
    GameController* gc = GameController::instanceOrNull(engine());
    GameplayUI* hud = (gc && gc->gameUI) ? gc->gameUI.get() : this;
    hud->showLoading();
}

void GameplayUI::showLoading() {
    SetScreen(ScreenName::Loading);
    if (loading) return;  // the loading screen takes it from here
    // With no such scene registered, the Loading screen stays up and only the warning tells why.
    if (!engine().scenes().hasScene(loadingTarget)) {
        MR_LOG_WARN("GAMEPLAY: no scene \"%s\" to load; register it or give the Loading screen its loader",
                    loadingTarget.c_str());
        return;
    }
    // The callback runs later, so it holds its own copy of the name and a change to loadingTarget
    // in between has no effect on it.
    const std::string target = loadingTarget;
    invoke(
        "LoadTarget", 0.0f, [this, target] { engine().scenes().loadSceneAsync(target); }, true);
}

const char* screenNameText(GameplayUI::ScreenName s) {
    switch (s) {
        case GameplayUI::ScreenName::HUD:
            return "HUD";
        case GameplayUI::ScreenName::None:
            return "None";
        case GameplayUI::ScreenName::Start:
            return "Start";
        case GameplayUI::ScreenName::End:
            return "End";
        case GameplayUI::ScreenName::Action:
            return "Action";
        case GameplayUI::ScreenName::Paused:
            return "Paused";
        case GameplayUI::ScreenName::Loading:
            return "Loading";
    }
    // Reached only by a value outside the enum, such as one cast from an integer. Leaving out a
    // default case lets compilers warn when a new screen has no name here.
    return "None";
}

}  // namespace mr
