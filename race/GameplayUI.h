#pragma once
// The race HUD as the race flow drives it: named screens switched one at a time, the mission
// labels and the cash counter. The HUD room fills in the rest of its behaviour.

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
    Ref<GameObject> gems;
    Ref<GameObject> cash;
    Ref<GameObject> cashTxt;
    Ref<GameObject> missionTitle;
    Ref<GameObject> missionDescription;

    // Shows exactly that screen.
    void SetScreen(ScreenName temp);
    void ShowMission(const std::string& title, const std::string& detail);

    void awake() override;
};

const char* screenNameText(GameplayUI::ScreenName s);

}  // namespace mr
