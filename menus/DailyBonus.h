#pragma once
// The daily bonus list: authored entries as rows, one claimable per day (the day of the year from
// which the next entry can be claimed is stored under the current year, a key the lucky wheel
// shares), with a count-down to midnight. A claimed entry credits its cash or energy.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/time/WallClock.h"

namespace mr {

class Image;
class DailyBonusItem;
namespace ui {
class Text;
}

class DailyBonus : public Component {
public:
    enum class RewardType { Cash = 0, Flash, Grenade, Health, Energy, Shield };
    static const char* rewardTypeName(RewardType type);  // "Cash" ... "Shield"

    struct RewardItem {
        std::string title;
        std::shared_ptr<const Image> icon;
        int reward = 0;
        RewardType rewardType = RewardType::Cash;
        bool IsAvailable = false;
        bool IsCollected = false;
    };

    static constexpr const char* IndexString = "RewardIndex";
    static inline DailyBonus* Instance = nullptr;

    // Row template: builds a row under the given parent.
    std::function<DailyBonusItem&(GameObject& parent)> itemPrefab;
    Ref<GameObject> uiGroup;
    Ref<ui::Text> nextRewarTime;
    std::vector<RewardItem> rewardItems;
    std::vector<Ref<DailyBonusItem>> groupList;
    Ref<DailyBonusItem> dbItem;
    DateTime dt;
    int rewardIndex = 0;
    bool HasReward = false;

    // Records the claim of today's entry.
    void Claimed();
    // The count-down text for a time of day: "Claim Your Reward" while a claim is due.
    static std::string countdownText(const DateTime& now);
    // The key the free-claim day is stored under: the year in decimal.
    static std::string yearKey(const DateTime& now) { return std::to_string(now.year()); }

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDestroy() override;

private:
    Routine showRows();
};

}  // namespace mr
