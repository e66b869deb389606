#pragma once
// The town's own preference keys, read clamped: a damaged or edited save never hands the town a
// negative store or a stack of millions.

#include <string>

namespace mr {

class Engine;

namespace townkeys {
inline const std::string lastIsland = "lastIsland";
inline const std::string Island1Unlocked = "Island1Unlocked";
inline const std::string Island2Unlocked = "Island2Unlocked";
inline const std::string IsGameOpenFirstTime = "IsGameOpenFirstTime";
std::string BuidingAmountSpent(int index);
std::string IslandBuildingsUnlocked(int island);  // "Island" + island + "BuildingsUnlocked"
std::string IslandUnlocked(int island);           // "Island" + island + "Unlocked"
std::string CashBuildingHolds(int index);
}  // namespace townkeys

namespace townprefs {
int get(Engine& engine, const std::string& key, int defaultValue = 0);
// The stored value pulled into [lo, hi]; a value outside is logged once per read.
int getClamped(Engine& engine, const std::string& key, int lo, int hi);
void set(Engine& engine, const std::string& key, int value);
}  // namespace townprefs

}  // namespace mr
