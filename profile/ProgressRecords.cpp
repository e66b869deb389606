/*
 * Keeps one stored count per event type and builds the panel rows from those counts on request.
 * Several achievements share a type, so a single add moves all of them, and nothing but the
 * counts, the last day played and the collected marks is read from the store. Titles, goals and
 * rewards come from the tables here.
 */
#include "profile/ProgressRecords.h"

#include <algorithm>
#include <climits>

#include "platform/prefs/PrefsStore.h"

namespace mr {

namespace {
using T = Achievement::Type;

struct AchievementDef {
    const char* title;
    const char* detail;
    T type;
    int goal;
    int gold;
};

// A row's position is its number in the "AchievementCollected_<n>" key. New rows belong at the
// end: inserting or reordering rows would hand stored marks to other achievements.
const AchievementDef kAchievements[] = {
    {"First Finish", "Finish a race", T::Level, 1, 50},
    {"Road Regular", "Finish 10 races", T::Level, 10, 200},
    {"Road Veteran", "Finish 50 races", T::Level, 50, 800},
    {"First Win", "Win a race", T::Mission, 1, 100},
    {"Champion", "Win 10 races", T::Mission, 10, 500},
    {"Shape Shifter", "Change shape 50 times", T::ShapeSwitch, 50, 150},
    {"Master Shifter", "Change shape 500 times", T::ShapeSwitch, 500, 600},
    {"Cash Grabber", "Pick up cash 100 times", T::CashPickup, 100, 200},
    {"Loyal Racer", "Play on 3 different days", T::DaysPlayed, 3, 300},
    {"Devoted Racer", "Play on 7 different days", T::DaysPlayed, 7, 700},
};

struct StatisticDef {
    const char* title;
    const char* detail;
    T type;
};

const StatisticDef kStatistics[] = {
    {"Races", "Races finished", T::Level},         {"Wins", "Races won", T::Mission},
    {"Switches", "Shape changes", T::ShapeSwitch}, {"Pickups", "Cash picked up", T::CashPickup},
    {"Days", "Days you played", T::DaysPlayed},
};
}  // namespace

// These strings are part of the save, so renaming one would make its count start again from 0. The
// empty result makes count return 0 and add do nothing.
std::string ProgressRecords::countKey(Achievement::Type type) {
    switch (type) {
        case T::Level:
            return "Stat_Level";
        case T::Mission:
            return "Stat_Mission";
        case T::ShapeSwitch:
            return "Stat_ShapeSwitch";
        case T::CashPickup:
            return "Stat_CashPickup";
        case T::DaysPlayed:
            return "Stat_DaysPlayed";
        default:
            return {};
    }
}

int ProgressRecords::count(const PrefsStore& prefs, Achievement::Type type) {
    const std::string key = countKey(type);
    return key.empty() ? 0 : std::max(0, prefs.getInt(key, 0));
}

void ProgressRecords::add(PrefsStore& prefs, Achievement::Type type, int amount) {
    const std::string key = countKey(type);
    if (key.empty() || amount == 0) return;
    // Summed in a wider type so that INT_MAX plus 1 stays INT_MAX instead of overflowing. A count
    // of 3 with amount -5 gives -2 and is stored as 0.
    const long long sum = static_cast<long long>(count(prefs, type)) + amount;
    prefs.setInt(key, static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
}

void ProgressRecords::notePlayDay(PrefsStore& prefs, long long day) {
    const std::string today = std::to_string(day);
    // Only the last day is remembered, so any different day counts, an earlier one included.
    if (prefs.getString("Stat_LastDayPlayed", "") == today) return;
    prefs.setString("Stat_LastDayPlayed", today);
    add(prefs, T::DaysPlayed, 1);
}

std::vector<Achievement::Item> ProgressRecords::achievements(const PrefsStore& prefs) {
    std::vector<Achievement::Item> out;
    size_t index = 0;
    for (const AchievementDef& d : kAchievements) {
        Achievement::Item item;
        item.Title = d.title;
        item.Detail = d.detail;
        item.MaxCount = d.goal;
        // Progress stops at the goal: 63 finished races show as 10 of 10 and 50 of 50.
        item.CurrentCount = std::min(count(prefs, d.type), d.goal);
        item.reward = d.gold;
        item.type = d.type;
        // The index must advance once per row to stay in step with the table.
        item.IsCollected = prefs.getInt(collectedKey(index++), 0) == 1;
        out.push_back(std::move(item));
    }
    return out;
}

std::vector<Statistic::Item> ProgressRecords::statistics(const PrefsStore& prefs) {
    std::vector<Statistic::Item> out;
    for (const StatisticDef& d : kStatistics) {
        Statistic::Item item;
        item.Title = d.title;
        item.Detail = d.detail;
        // The full count, with no goal to cap it.
        item.Count = static_cast<float>(count(prefs, d.type));
        item.type = d.type;
        out.push_back(std::move(item));
    }
    return out;
}

}  // namespace mr
