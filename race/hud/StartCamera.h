#pragma once
// The intro presenter: types the level's title and description with the typing sound, shows the
// rewards, pulses the reward labels, and hands over to the race when play is pressed.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/schedule/Routine.h"

namespace mr {

class GameplayUI;

namespace GD {
class CameraFollow;
}

class StartCamera : public Component {
public:
    Ref<GD::CameraFollow> follow;
    Ref<GameObject> titleText, messageText, cashRewardText, goldRewardText;
    Ref<GameObject> gameEnd;
    Ref<GameObject> nightVisionCamera;
    float typingDelay = 0.02f;
    bool messageDone = false;  // the whole routine ran to its end

    // The preference "TutorialStart" (1 once the first intro has been seen).
    bool TutorialStart() const;

    void Set(GameObject* target);
    void OnPlay();
    void OnMissionEnd();

    void awake() override;
    void onDisable() override;

private:
    Routine message();
    // Stops the typing sound and shows the whole title and description, here and in the HUD.
    void endTyping();
    bool typing_ = false;
    std::string title_, description_;
    Ref<GameplayUI> gameUI_;
    Routine pulse(Ref<GameObject> label);
};

}  // namespace mr
