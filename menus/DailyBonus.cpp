/*
 * Runs the daily bonus list from two stored numbers: the last claimed entry and the first day on
 * which the next claim may happen. awake turns them into flags on the entries and builds a row for
 * each, onEnable reveals the rows one by one, and update keeps the label current. A row reports
 * its claim through Instance, and Claimed writes both numbers back.
 */
#include "menus/DailyBonus.h"

#include <cstdio>

#include "menus/DailyBonusItem.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"

namespace mr {

const char* DailyBonus::rewardTypeName(RewardType type) {
    static const char* const names[] = {"Cash", "Flash", "Grenade", "Health", "Energy", "Shield"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 6 ? names[i] : "";
}

std::string DailyBonus::countdownText(const DateTime& now) {
    // Minutes and seconds count from 60, as the label has always shown them (22:00:00 reads 01:60:60).
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", 23 - now.hour(), 60 - now.minute(), 60 - now.second());
    return buf;
}

void DailyBonus::awake() {
    Instance = this;
    dt = WallClock::of(engine()).now();
    PrefsStore* prefs = engine().system<PrefsStore>();
    const int today = dt.dayOfYear();
    // With nothing stored for this year, today is the default and a claim is due. A claim on day
    // 40 stores 41, so day 40 is refused and day 41 accepted.
    const int n = prefs ? prefs->getInt(yearKey(dt), today) : today;
    HasReward = today >= n;
    // The store holds the last claimed entry: a due claim moves one past it, otherwise it stays.
    // With seven entries, a stored 6 becomes 7 and wraps to 0 below.
    rewardIndex = HasReward ? (prefs ? prefs->getInt(IndexString, -1) : -1) + 1
                            : (prefs ? prefs->getInt(IndexString, 0) : 0);
    if (rewardIndex >= static_cast<int>(rewardItems.size()) || rewardIndex < 0) rewardIndex = 0;
    GameObject* group = uiGroup.get();
    if (!group || !itemPrefab) return;
    for (size_t i = 0; i < rewardItems.size(); ++i) {
        RewardItem& item = rewardItems[i];
        const int at = static_cast<int>(i);
        item.IsAvailable = HasReward && at == rewardIndex;
        item.IsCollected = at < rewardIndex || (at == rewardIndex && !HasReward);
        DailyBonusItem& row = itemPrefab(*group);
        groupList.push_back(row.ref<DailyBonusItem>());
        dbItem = row.ref<DailyBonusItem>();
        row.gameObject().setActive(true);
        // The row keeps this pointer, so rewardItems must not be resized once rows exist.
        row.SetData(&item);
    }
}

void DailyBonus::onEnable() {
    startRoutine(showRows());
}

Routine DailyBonus::showRows() {
    for (const Ref<DailyBonusItem>& row : groupList)
        if (DailyBonusItem* r = row.get()) r->gameObject().setActive(false);
    for (const Ref<DailyBonusItem>& row : groupList) {
        if (DailyBonusItem* r = row.get()) r->gameObject().setActive(true);
        co_await wait(0.1f);
    }
}

void DailyBonus::update() {
    dt = WallClock::of(engine()).now();
    if (ui::Text* label = nextRewarTime.get())
        label->text = HasReward ? "Claim Your Reward" : countdownText(dt);
}

void DailyBonus::Claimed() {
    if (PrefsStore* prefs = engine().system<PrefsStore>()) {
        prefs->setInt(IndexString, rewardIndex);
        // On 31 December the value lands under the old year's key; the next day reads the new
        // year's key.
        prefs->setInt(yearKey(dt), dt.dayOfYear() + 1);
    }
    HasReward = false;
}

void DailyBonus::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

}  // namespace mr
