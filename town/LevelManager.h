#pragma once
// The island town's level manager: the level state, the coin balance mirrored to the profile's
// Gold at every change, the touch reader and the floating joystick that walks the player, and the
// free-cash reward of the reward pads.

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "town/InputSystem.h"
#include "town/Joystick.h"

namespace mr {

class FreeCashVideoBtn;
class InterstitialCallAfterTime;
class Player;

enum class LevelStateEnum { WaitingTap = 0, Settings = 1, Shop = 2, Ingame = 3, Lost = 4, Won = 5 };

class LevelManager : public Component {
public:
    Ref<ui::Text> _coinsText;
    float _txtScaleTime = 0.18f;  // seconds the label stays enlarged after a change
    glm::vec3 _txtScaleMax{1.3f, 1.3f, 1.3f};
    std::vector<Ref<GameObject>> _disableIngame;
    Ref<InterstitialCallAfterTime> interstitialCallAfterTime;
    LevelStateEnum _levelState = LevelStateEnum::Ingame;
    std::unique_ptr<Joystick> _joystick;
    std::unique_ptr<InputSystem> _inputSystem;
    Ref<Player> _player;
    std::vector<Ref<GameObject>> AdIcons;
    int _coins = 0;
    Ref<FreeCashVideoBtn> currentObj;

    int Coins() const { return _coins; }
    // Writes Gold of the profile at once: the town spends and earns the profile's gold.
    void setCoins(int value);

    void ChangeLevelState(LevelStateEnum newLevelState);
    // Adds a signed amount (saturating at the int range) and pops the label.
    void AddCoins(int value);
    // Bound to the free-cash button of a reward panel: a rewarded ad for 600 coins.
    void cashReward();
    // A reward pad's trigger, entered or left by the player.
    void OnRewardPadEnter(FreeCashVideoBtn& pad);
    void OnRewardPadExit(FreeCashVideoBtn& pad);

    // Reads this frame's input and drives the joystick (the frame loop calls it through update).
    void HandleInput(const PointerFrame& frame);

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    Routine scaleBack();
    Routine cashEffect();
    glm::vec3 joystickDeflection_{0.0f};
};

}  // namespace mr
