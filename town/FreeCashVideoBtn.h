#pragma once
// A reward pad on the floor: stepping on it offers its reward panel (free cash or a speed boost)
// and holds the town's interstitial timer until the player steps off.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class LevelManager;

class FreeCashVideoBtn : public Component {
public:
    Ref<LevelManager> _levelManager;
    Ref<GameObject> RewardPanel;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
    // A pad hidden under the player (its reward taken) counts as left.
    void onDisable() override;

private:
    bool occupied_ = false;
};

}  // namespace mr
