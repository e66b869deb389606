#pragma once
// The race HUD's row of three shape buttons. Activated at the start of a race, it names the three
// computer racers, spins a slot machine through every shape icon that lands button by button on
// the level's shapes, hands the level's shape list to every racer and unpauses the race. A tap then
// asks the player to switch to the button's shape and marks that button selected.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Image.h"
#include "platform/schedule/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "race/Shapes.h"

namespace mr {

class AIController;
class PlayerController;
class VibrationController;

using Sprite = std::shared_ptr<const Image>;

class ShapeShiftButtons : public Component {
public:
    // Entries 0-2: the icons of buttons 1-3; entries 3-5: a second icon of the same buttons. Each
    // button's visible object is the parent of its entry 0-2.
    std::vector<Ref<ui::Image>> TargetImages;
    // The button control of buttons 1-3, each on the object of the button's background image.
    std::vector<Ref<ui::Button>> BgImages;
    std::vector<Sprite> shapesSprites;  // one icon per Shapes value 0-11
    std::vector<Ref<GameObject>> handHints;
    Ref<PlayerController> _playerController;
    Ref<AIController> _AiBlueController, _AiGreenController, _AiRedController;
    Ref<VibrationController> _vibrationController;
    int Shape1Index = 0, Shape2Index = 100, Shape3Index = 100;  // Shapes values; 100 = no shape
    Sprite SelectedShape, NotSelectedShape;
    std::vector<std::string> aiNames = builtInAiNames();
    bool IsAnimationPlaying = false;
    std::vector<Ref<ui::Text>> _aiRedTexts, _aiGreenTexts, _aiBlueTexts;
    float sec = 0.06f;  // one animation step, scaled seconds
    Ref<AudioSource> AS;

    void OnClickShape1() { onClickShape(0); }
    void OnClickShape2() { onClickShape(1); }
    void OnClickShape3() { onClickShape(2); }

    // Turns the three button controls on or off (the hover-board boost turns them off for good).
    void SetButtonsInteractable(bool on);
    // The 30 names the computer racers are given unless the scene brings its own.
    static std::vector<std::string> builtInAiNames();

    void onEnable() override;
    void update() override;  // keys 1-3 press the buttons on a desktop

private:
    void onClickShape(int slot);
    Routine openingAnimation();
    void setIcons(std::initializer_list<int> entries, int shape);
    void setSlot(int slot, int shape);
    void showButton(int slot, bool on);
    void finishAnimation();
    GameObject* buttonObject(int slot) const;
    // Whether another element lies over the button's centre, so a finger could not reach it.
    bool isCovered(GameObject& button);
    std::vector<std::vector<int>*> racerLists() const;
    RoutineId animation_ = 0;
};

}  // namespace mr
