#pragma once
// The building chain's saved progress. BuildingName picks the per-building keys; the lock key is
// stored the other way round (1 means paid) while the property reads true for locked.

#include <string>

namespace mr {

class Engine;

class PrefHandler {
public:
    static inline std::string BuildingName;

    static float BuildingFillAmount(Engine& engine);  // "Building_" + name, 0..1
    static void setBuildingFillAmount(Engine& engine, float value);
    static float CashRemainingtoUnlocks(Engine& engine);  // "BuildingRemaining_" + name; 0 is not started
    static void setCashRemainingtoUnlocks(Engine& engine, float value);
    static bool IsBuildinglock(Engine& engine);  // "Building_Lock" + name
    static void setIsBuildinglock(Engine& engine, bool locked);
    static int BuildingIndex(Engine& engine);  // "Building_Index"
    static void setBuildingIndex(Engine& engine, int value);
    static int PatchCompleted(Engine& engine);  // "Patch", -1 before the first patch change
    static void setPatchCompleted(Engine& engine, int value);
};

}  // namespace mr
