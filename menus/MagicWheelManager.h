#pragma once
// The lucky wheel: a paid spin (wheelPrice cash) and a free spin once a day; a spin picks a
// segment at random and turns the wheel five turns plus the segment's angle over 4 s with a
// smoother-step curve, then flies the segment's reward card to the middle; the claim credits it.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/WallClock.h"

namespace mr {

class Image;
class Transform;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class MagicWheelManager : public Component {
public:
    enum class RewardType { Cash = 0, Flash, Grenade, Health, Energy, Shield };
    struct Item {
        std::string name = "Cash";
        float angle = 30.0f;  // degrees at which the segment sits under the pointer
        RewardType type = RewardType::Cash;
        int reward = 1;
        std::shared_ptr<const Image> rewardIcon;
        Ref<GameObject> transformInWheel;
    };
    static constexpr float kSpinSeconds = 4.0f;

    Ref<GameObject> wheel;
    Ref<ui::Button> playButton;
    int wheelPrice = 300;
    std::vector<Item> items;
    Ref<GameObject> rewardCard;
    Ref<ui::Text> title;
    Ref<ui::Text> rewardCount;
    Ref<ui::Image> icon;
    Ref<ui::Button> claimButton;
    Ref<ui::Button> freeButton;
    Ref<ui::Text> freeText;
    bool IsFreeSpin = true;
    int currentItem = -1;  // index into items of the current spin
    bool _isStarted = false;
    float _finalAngle = 0.0f;
    float _startAngle = 0.0f;
    float _currentLerpRotationTime = 0.0f;
    int gameCash = 1000;
    DateTime dt;

    // The smoother-step turn: 0 at the start, 1 at the end of a spin.
    static float smootherStep(float u);
    float wheelAngle() const;  // degrees about z

    void start() override;
    void update() override;

private:
    void paidSpin();
    void freeSpin();
    void spin();
    void showCard();
    void claim();
    bool claimed_ = true;
};

}  // namespace mr
