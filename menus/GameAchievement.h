#pragma once
// The achievement and statistic panels: one row per record of the profile's lists, built when the
// panel is created (an empty list builds nothing).

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class AchievementItem;
class StatisticItem;

class GameAchievement : public Component {
public:
    std::function<AchievementItem&(GameObject& parent)> itemPrefab;  // row template
    Ref<GameObject> uiGroup;
    void awake() override;
};

class GameStatistic : public Component {
public:
    std::function<StatisticItem&(GameObject& parent)> itemPrefab;
    Ref<GameObject> uiGroup;
    void awake() override;
};

}  // namespace mr
