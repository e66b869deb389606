/*
 * Fills the achievement and statistic panels with one row per profile record, made by the
 * itemPrefab factory inside uiGroup. Both classes do this once, in awake, so itemPrefab and
 * uiGroup must be set before it runs.
 */
#include "menus/GameAchievement.h"

#include "menus/AchievementItem.h"
#include "profile/Controller.h"

namespace mr {

void GameAchievement::awake() {
    Controller* profile = Controller::Instance;
    GameObject* group = uiGroup.get();
    if (!profile || !group || !itemPrefab) return;
    // Refreshed before the loop, so the rows are built from up-to-date records.
    profile->refreshRecords();
    for (size_t i = 0; i < profile->achievements.size(); ++i) {
        const Achievement::Item& record = profile->achievements[i];
        AchievementItem& row = itemPrefab(*group);
        row.gameObject().setName(record.Title);
        // i is the record's position in profile->achievements, so the row depends on that list's
        // order.
        row.SetData(record, i);
        row.gameObject().setActive(true);
        row.gameObject().transform().setLocalScale(glm::vec3(1.0f));
    }
}

void GameStatistic::awake() {
    Controller* profile = Controller::Instance;
    GameObject* group = uiGroup.get();
    if (!profile || !group || !itemPrefab) return;
    profile->refreshRecords();
    for (const Statistic::Item& record : profile->statistics) {
        StatisticItem& row = itemPrefab(*group);
        row.gameObject().setName(record.Title);
        row.SetData(record);
        row.gameObject().setActive(true);
        row.gameObject().transform().setLocalScale(glm::vec3(1.0f));
    }
}

}  // namespace mr
