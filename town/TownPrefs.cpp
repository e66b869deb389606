/*
 * Builds the town's preference keys and passes integers to and from the engine's preference store,
 * coping with a store that is absent.
 */
#include "town/TownPrefs.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace mr {

namespace townkeys {
// These strings name saved values, so changing one, spelling included, leaves progress stored
// under the present key unread.
std::string BuidingAmountSpent(int index) {
    return "BuidingAmountSpent" + std::to_string(index);
}
std::string IslandBuildingsUnlocked(int island) {
    return "Island" + std::to_string(island) + "BuildingsUnlocked";
}
std::string IslandUnlocked(int island) {
    return "Island" + std::to_string(island) + "Unlocked";
}
std::string CashBuildingHolds(int index) {
    return "CashBuildingHolds" + std::to_string(index);
}
}  // namespace townkeys

namespace townprefs {

int get(Engine& engine, const std::string& key, int defaultValue) {
    PrefsStore* store = engine.system<PrefsStore>();
    return store ? store->getInt(key, defaultValue) : defaultValue;
}

// A missing key reads as 0 before clamping, so with lo = 1 it gives 1 and logs the warning. The
// stored value is not rewritten, and lo must not exceed hi.
int getClamped(Engine& engine, const std::string& key, int lo, int hi) {
    const int stored = get(engine, key, 0);
    const int value = std::clamp(stored, lo, hi);
    if (value != stored)
        MR_LOG_WARN("TOWN: saved '%s' = %d is outside %d..%d; the town uses %d", key.c_str(), stored, lo, hi,
                    value);
    return value;
}

void set(Engine& engine, const std::string& key, int value) {
    if (PrefsStore* store = engine.system<PrefsStore>())
        store->setInt(key, value);
    else
        MR_LOG_ERROR("TOWN: no preference store; '%s' is not saved", key.c_str());
}

}  // namespace townprefs

}  // namespace mr
