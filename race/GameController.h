#pragma once
// The race controller: picks the level from the stored level position, runs the intro, offers the
// super character, starts the race, counts finishing places and ends the race once.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "race/LevelShapeShifting.h"
#include "race/hud/GameplayUI.h"

namespace mr {

class Image;
class Material;
class MeshRenderer;
class ShapeShiftButtons;
namespace ui {
class Image;
}
class ShapeController;
class StartCamera;
class Timer;

class GameController : public Component {
public:
    struct Mode {
        std::string Name;
        Ref<GameObject> _Object;
        std::vector<Ref<LevelShapeShifting>> Levels;
        // The entry at index modulo the list's length; null for an empty list.
        LevelShapeShifting* getLevel(int index) const;
    };

    // The scene's race controller; made on an object "GameController" when the scene has none.
    static GameController& Instance(Engine& engine);
    static GameController* instanceOrNull(Engine& engine);

    Ref<GameObject> LevelText;
    int position = 1;
    int finalPosition = 1;
    std::vector<Mode> modes;
    Ref<GameObject> SettingsButton;
    std::vector<Ref<LevelShapeShifting>> BonusLevel;
    Ref<ShapeShiftButtons> shapeShiftButtons;
    bool isGamePaused = true;
    Ref<GameObject> EndParticles;
    Ref<GameObject> superSpeedParticles;
    Ref<ShapeController> HumanController;
    Ref<GameObject> superSpeed;
    Ref<GameObject> superCharacterPanel;
    Ref<ui::Image> superCharacterCard;
    std::vector<std::string> superCharacterCards;                      // image paths per type 0-4
    std::vector<std::shared_ptr<const Image>> superCharactersSprites;  // per type 0-4, once shown
    bool IsLevelWithSuperCharacter = false;
    Ref<MeshRenderer> superCharacterMesh;
    std::vector<std::shared_ptr<Material>> superCharactersMaterials;  // per super character type 0-4
    int superCharacterType = 0;
    bool IsGameWin = false;
    bool IsGameEnd = false;
    Ref<LevelShapeShifting> currentLevel;
    Ref<GameplayUI> gameUI;
    Ref<StartCamera> startCamera;
    Ref<Timer> timer;

    // Super character type for a level index, or -1 when that level offers none.
    static int superCharacterFor(int levelIndex);
    bool isBonusLevel() const { return isBonus_; }

    void OnTapToPlay();
    void OnClickSuperCharacterWatchVideo();
    // Declines the offer and starts the race: without it a player with no ad to watch is stuck.
    void OnClickSuperCharacterNoThanks();
    void changeSuperCharacter();
    void OnStartGame();
    void GameEnd(bool isWon);
    void OnGameEnd(float time, bool isWin);

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void chooseLevel();
    void setScreen(GameplayUI::ScreenName s);
    // Gives the offer's card the level's super character picture, drawn on first show.
    void showSuperCharacterCard();
    bool levelChosen_ = false;
    bool isBonus_ = false;
};

}  // namespace mr
