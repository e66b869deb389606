#pragma once
// The district's HUD: the Cash label, the count-down to the run button, and the town's start and
// close events.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace mr {

class UserControlEventListner : public Component {
public:
    float countdownTime = 60.0f;  // seconds before the run button shows
    float currentTime = 0.0f;
    Ref<ui::Text> GemText;
    Ref<ui::Text> CashText;
    bool isCountingDown = false;
    Ref<GameObject> runButton;

    void UpdateCurrency();
    void HandleCountdownFinished();
    void HideButton();
    void StartCountdown() { isCountingDown = true; }
    void ResetCountdown();
    float GetCurrentTime() const { return currentTime; }
    // For the run button: the town-completed event, and the banner goes.
    void MetaClosedEvent();

    void start() override;
    void update() override;
};

}  // namespace mr
