/*
 * Connects the race flow to the HUD: awake registers this component as the GameController's
 * gameUI, and other race code, such as the hover board's cash pickup, reaches the HUD objects
 * through that reference.
 */
#include "race/GameplayUI.h"

#include "race/GameController.h"
#include "race/RaceWidgets.h"

namespace mr {

void GameplayUI::awake() { GameController::Instance(engine()).gameUI = ref<GameplayUI>(); }

void GameplayUI::SetScreen(ScreenName temp) {
    // The old screen must be saved before current is overwritten; asking for the same screen twice
    // leaves both fields equal.
    prevScreen = current;
    current = temp;
    for (auto& s : Screens)
        if (s.Object) s.Object->setActive(s.Name == temp);
}

void GameplayUI::ShowMission(const std::string& title, const std::string& detail) {
    setLabel(missionTitle.get(), title);
    setLabel(missionDescription.get(), detail);
}

const char* screenNameText(GameplayUI::ScreenName s) {
    switch (s) {
        case GameplayUI::ScreenName::HUD: return "HUD";
        case GameplayUI::ScreenName::None: return "None";
        case GameplayUI::ScreenName::Start: return "Start";
        case GameplayUI::ScreenName::End: return "End";
        case GameplayUI::ScreenName::Action: return "Action";
        case GameplayUI::ScreenName::Paused: return "Paused";
        case GameplayUI::ScreenName::Loading: return "Loading";
    }
    return "None";
}

}  // namespace mr
