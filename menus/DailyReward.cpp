/*
 * Decides whether a daily reward is due and records its claim. awake takes one clock reading into
 * timer, and check compares it with the stored claim time to set IsAvailable and RewardIndex.
 * ClaimPrize writes the next step and the time back to the store, while the test controls move
 * timer and run check again.
 */
#include "menus/DailyReward.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "profile/Controller.h"

namespace mr {

void DailyReward::awake() {
    Instance = this;
    if (!isInitialized) {
        timer = WallClock::of(engine()).now();
        isInitialized = true;
    }
    check();
}

void DailyReward::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DailyReward::check() {
    PrefsStore* prefs = engine().system<PrefsStore>();
    if (!prefs) return;
    const std::string s = prefs->getString(LAST_REWARD_TIME, "");
    RewardIndex = prefs->getInt(LAST_REWARD, 0);
    MR_LOG_DEBUG("last Claim Time :%s/  Last reward :%d", s.c_str(), RewardIndex);
    // A first start only stores the time, so the first reward falls due on a later day.
    if (s.empty()) {
        prefs->setString(LAST_REWARD_TIME, timer.roundTrip());
        return;
    }
    const std::optional<DateTime> last = DateTime::parseRoundTrip(s);
    if (!last) {
        // An unreadable claim time leaves no reward due rather than one every start.
        MR_LOG_WARN("DAILY: stored %s '%s' is not a date and time; no reward is due", LAST_REWARD_TIME,
                    s.c_str());
        IsAvailable = false;
        return;
    }
    lastRewardTime = *last;
    const double h = timer.hoursSince(lastRewardTime);
    // Whole calendar days, so a claim on 31 December still makes 1 January a new day.
    const int d = static_cast<int>(timer.localDay() - lastRewardTime.localDay());
    MR_LOG_DEBUG("Last claim was Day : %d hours ago.%d", d, static_cast<int>(h));
    // Either test is enough: 23:00 to 01:00 is just 2 hours but a new calendar day. fabs lets a
    // stored time 24 hours or more ahead count as well.
    if (std::fabs(h) >= 24.0) {
        IsAvailable = true;
    } else {
        IsAvailable = d > 0;
        if (!IsAvailable) return;
    }
    // Claiming the last step, 6, stores 7, which starts the cycle over at 0.
    if (RewardIndex == 7) RewardIndex = 0;
    MR_LOG_DEBUG("Player can claim prize %s", IsAvailable ? "True" : "False");
}

void DailyReward::ClaimPrize() {
    PrefsStore* prefs = engine().system<PrefsStore>();
    if (!IsAvailable || !prefs) {
        MR_LOG_DEBUG("Cannot Claim this reward! Can only claim reward #%s", IsAvailable ? "True" : "False");
        return;
    }
    prefs->setInt(LAST_REWARD, RewardIndex + 1);
    // Stores the reading in timer, including any test advance, not the present clock time.
    prefs->setString(LAST_REWARD_TIME, timer.roundTrip());
    IsAvailable = false;
    if (Controller* c = Controller::Instance) c->DesignEvent("DailyReward");
}

void DailyReward::OnResetClick() {
    // Clears only the store; the fields keep their values until check runs again.
    if (PrefsStore* prefs = engine().system<PrefsStore>()) {
        prefs->deleteKey(LAST_REWARD);
        prefs->deleteKey(LAST_REWARD_TIME);
    }
}

void DailyReward::OnAdvanceDayClick() {
    timer = timer.addSeconds(86400.0);
    check();
}

void DailyReward::OnAdvanceHourClick() {
    timer = timer.addSeconds(3600.0);
    check();
}

}  // namespace mr
