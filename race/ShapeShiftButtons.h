#pragma once
// The three shape buttons as the race uses them: the level's shapes, the opening animation that
// fills every racer's offered list and unpauses the race, taps that ask the player to switch, and
// the hand hints. The shape-button room adds the icons, colours, names and vibration.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/schedule/Routine.h"
#include "race/Shapes.h"

namespace mr {

class PlayerController;
class AIController;
class RaceButton;

class ShapeShiftButtons : public Component {
public:
    std::vector<Ref<RaceButton>> BgImages;  // the button control of buttons 1-3
    std::vector<Ref<GameObject>> handHints;
    Ref<PlayerController> _playerController;
    Ref<AIController> _AiBlueController, _AiGreenController, _AiRedController;
    int Shape1Index = 0, Shape2Index = 100, Shape3Index = 100;
    bool IsAnimationPlaying = false;
    float sec = 0.06f;  // one animation step
    int animationSteps = 10;

    void OnClickShape1() { onClickShape(0); }
    void OnClickShape2() { onClickShape(1); }
    void OnClickShape3() { onClickShape(2); }
    // The offered shapes in slot order, empty slots left out.
    std::vector<int> offeredShapes() const;
    void SetButtonsInteractable(bool on);

    void onEnable() override;

private:
    void onClickShape(int slot);
    Routine openingAnimation();
    void hideHints();
};

}  // namespace mr
