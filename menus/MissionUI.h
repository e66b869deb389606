#pragma once
// The level screen: one card per level of the selected mode (each a UICard). Shows the character
// preview from its second activation on.

#include "platform/core/Component.h"

namespace mr {

class MissionUI : public Component {
public:
    static inline MissionUI* Instance = nullptr;

    bool IsDelay = false;  // input gate for card-type selection; nothing sets it
    int currentCard = 0;
    int tempIndex = -5;

    void OnEnvironmentClick(int id);
    void OnCardSelected(int cardType);

    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    Routine firstFrame();
};

}  // namespace mr
