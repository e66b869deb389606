#pragma once
// The daily reward panel: shows the picture of the due step and pays it on claim (step 0 refills
// energy to 10, 1 pays 1000 cash, 2 pays 50 cash, 4 unlocks the dinosaur card, the rest nothing).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class DailyRewardClaim : public Component {
public:
    std::vector<Ref<GameObject>> rewards;  // one picture per step
    int rewardIndex = 0;                   // the step shown

    void Show();
    void OnClaimReward();
    void OnEnd();
};

}  // namespace mr
