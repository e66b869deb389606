#pragma once
// A row of the daily bonus list: title, amount ("05/Energy"), icon, and the claim button or the
// collected mark.

#include "menus/DailyBonus.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

namespace ui {
class Image;
class Text;
}  // namespace ui

class DailyBonusItem : public Component {
public:
    Ref<ui::Text> title;
    Ref<ui::Text> reward;
    Ref<ui::Image> icon;
    Ref<GameObject> claim;
    Ref<GameObject> claimed;
    DailyBonus::RewardItem* myItem = nullptr;  // an entry of DailyBonus::rewardItems

    void SetData(DailyBonus::RewardItem* item);
    void OnItemClick();
};

}  // namespace mr
