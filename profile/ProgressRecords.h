#pragma once
// The player's progress records behind the achievement and statistic panels: a few counts this
// game can keep honestly, each stored under its own key and raised the moment it happens, and the
// authored achievements over them with their gold rewards and collected marks.
//
//   key                    counts
//   "Stat_Level"           races finished (any place)
//   "Stat_Mission"         races won (first place)
//   "Stat_ShapeSwitch"     shape switches of the player's racer
//   "Stat_CashPickup"      cash pickups collected in races
//   "Stat_DaysPlayed"      calendar days with at least one start ("Stat_LastDayPlayed": the last one)
//   "AchievementCollected_<n>"  1 once achievement n's reward was collected

#include <string>
#include <vector>

#include "profile/Achievement.h"

namespace mr {

class PrefsStore;

class ProgressRecords {
public:
    static std::string countKey(Achievement::Type type);  // empty for types this game does not count
    static int count(const PrefsStore& prefs, Achievement::Type type);
    // Adds amount (saturating, never below 0) to the stored count.
    static void add(PrefsStore& prefs, Achievement::Type type, int amount);
    // Counts a start on the local calendar day `day` (days since 1970) once.
    static void notePlayDay(PrefsStore& prefs, long long day);

    // The authored achievements with their stored progress, and the statistics.
    static std::vector<Achievement::Item> achievements(const PrefsStore& prefs);
    static std::vector<Statistic::Item> statistics(const PrefsStore& prefs);
    static std::string collectedKey(size_t index) { return "AchievementCollected_" + std::to_string(index); }
};

}  // namespace mr
