#pragma once
// A row of the achievement panel: title, detail, "n / goal", a fill bar, and the collect button
// (complete, not collected) or the collected mark. Collecting pays the record's gold.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "profile/Achievement.h"

namespace mr {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class AchievementItem : public Component {
public:
    Achievement::Item item;
    bool hasItem = false;
    size_t recordIndex = 0;  // position in the profile's list
    Ref<ui::Text> title, detail, count;
    Ref<ui::Image> icon;
    Ref<ui::Image> filler;
    Ref<ui::Button> completed;
    Ref<GameObject> collected;

    void SetData(const Achievement::Item& record, size_t index);
    void Collect();

private:
    void fill();
};

class StatisticItem : public Component {
public:
    Statistic::Item item;
    Ref<ui::Text> title, detail, count;
    Ref<ui::Image> icon;

    void SetData(const Statistic::Item& record);
};

}  // namespace mr
