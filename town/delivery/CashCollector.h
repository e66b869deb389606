#pragma once
// The carrier on the character: in the container's trigger it picks one bill per physics step
// and stacks it on the back; in the current building's trigger it hands the top bill over, one per
// building delay. From the first hand-over on, Gold is the carried cash.

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace mr {

class MoneyScript;

class CashCollector : public Component {
public:
    std::vector<Ref<GameObject>> papers;  // [0] the carry anchor, then the bills bottom to top
    Ref<GameObject> paperPlace;
    Ref<Animator> thirdPersonAnim;  // bool isCarried
    int cashValue = 0;              // cash in the container, as its label shows
    Ref<AudioSource> pickUpSound;
    bool isCarry = false;
    bool isEnter = false;
    int totalCash = 0;  // carried cash
    Ref<ui::Text> tCash;
    bool isDropLess900 = false;
    bool isItrationStart = false;  // a hand-over is under way
    float lerpValue = 0.63f;       // height of one carried bill
    Ref<GameObject> paper;         // the bill picked last
    float y = 0.0f;
    bool isTemp = true;  // arms the one-time pick-up sound

    int carried() const { return static_cast<int>(papers.size()) - 1; }
    // The bottom carried bill, or nothing.
    MoneyScript* lowestPaper() const;
    // Clears isDropLess900 0.7 s from now.
    void InvokeablDeley();

    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

private:
    void pickUp(GameObject& place);
    void handOver();
    void pointArrowAtBuilding();
    void vibrate();
};

}  // namespace mr
