#pragma once
// Whether a daily reward is due: once per creation it compares the clock with the stored claim time
// ("LastRewardTime", written in the round-trip form) — a new calendar day, or 24 hours either way —
// and which of the seven steps of the cycle it is ("LastReward").

#include <string>

#include "platform/core/Component.h"
#include "platform/time/WallClock.h"

namespace mr {

class DailyReward : public Component {
public:
    static constexpr const char* LAST_REWARD_TIME = "LastRewardTime";
    static constexpr const char* LAST_REWARD = "LastReward";
    static constexpr const char* FMT = "O";
    static inline DailyReward* Instance = nullptr;

    DateTime timer;           // the clock reading taken at creation; the test controls move it
    DateTime lastRewardTime;  // parsed from the store
    bool IsAvailable = false;
    int RewardIndex = 0;  // step of the due reward, 0..6
    bool isInitialized = false;

    void ClaimPrize();
    // Test controls.
    void OnResetClick();
    void OnAdvanceDayClick();
    void OnAdvanceHourClick();

    void awake() override;
    void onDestroy() override;

private:
    void check();
};

}  // namespace mr
