#pragma once
// The race HUD's screen switcher: Start, HUD, End, Paused and Loading screens shown one at a time,
// the pause menu (time scale 0) that resumes to the screen it came from, home and idle-town
// buttons, the no-internet panel, the mission labels and the cash counter pickups fly to.
// Registers itself as the race controller's gameUI when created.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class GameplayUI : public Component {
public:
    enum class ScreenName { HUD = 0, None = 1, Start = 2, End = 3, Action = 4, Paused = 5, Loading = 6 };
    struct Screen {
        std::string m_Name;
        ScreenName Name = ScreenName::None;
        Ref<GameObject> Object;
    };

    std::vector<Screen> Screens;
    ScreenName prevScreen = ScreenName::None;
    ScreenName current = ScreenName::None;
    Ref<GameObject> adsCaller;  // interstitial caller, activated on pause
    Ref<GameObject> NoInternetPanel;
    Ref<GameObject> gems;
    Ref<GameObject> cash;  // the counter cash pickups fly to
    // The loading screen's component lives in the start-up room, which the race does not link:
    // whoever puts it on the Loading screen sets this to write its target scene. Without it the
    // Loading screen loads loadingTarget itself.
    std::function<void(const std::string& scene)> loading;
    std::string loadingTarget = "MainMenu";
    Ref<GameObject> cashTxt;  // label
    Ref<GameObject> missionTitle;
    Ref<GameObject> missionDescription;

    // Shows exactly that screen.
    void SetScreen(ScreenName temp);
    void ShowMission(const std::string& title, const std::string& detail);

    void OnPauseButton();
    void OnResumeButton();
    void OnHomeButton();
    void OnMetaButtonClick();
    void OnOkInternetConnectionPanel();

    // What the device reports (the platform services; online when there are none).
    bool isOnline() const;

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void showLoading();
    // Holds the running race still while the no-internet panel covers it; true when it did.
    bool pauseUnderOfflinePanel();
    bool offlinePaused_ = false;
};

const char* screenNameText(GameplayUI::ScreenName s);

}  // namespace mr
