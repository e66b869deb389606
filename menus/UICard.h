#pragma once
// One card of the level screen: level number, featured card (name and icon) and map name, in the
// locked, selected or completed look. The card after the selected one carries the shared
// watch-ad-to-unlock control. Rebuilt on every activation.

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Image.h"

namespace mr {

namespace ui {
class Image;
class Text;
}  // namespace ui

class UICard : public Component {
public:
    static constexpr int kDinosaurCard = 8;
    static constexpr float kDinosaurIconHeight = 600.0f;

    int LevelNO = 1;  // 0-based; from the card's place among its siblings
    Ref<ui::Text> CardName;
    Ref<ui::Text> LevelText;
    Ref<ui::Text> MapName;
    Ref<ui::Image> CardIcon;
    Ref<GameObject> locked;
    Ref<GameObject> selector;
    Ref<GameObject> WatchVideoToUnlockLevel;  // the one control every card shares
    Ref<ui::Image> mainBG;
    Ref<ui::Image> blockBG;
    std::shared_ptr<const Image> mainSelected, mainCompleted, mainLocked;
    std::shared_ptr<const Image> blockSelected, blockCompleted, blockLocked;
    std::shared_ptr<const Image> startIcon;
    // Colours for looks drawn without sprites (sprites win when set).
    glm::vec4 mainSelectedColor{1.0f}, mainCompletedColor{1.0f}, mainLockedColor{1.0f};
    glm::vec4 blockSelectedColor{1.0f}, blockCompletedColor{1.0f}, blockLockedColor{1.0f};

    void OnLevelClick();
    void Refresh();

    void onEnable() override;

private:
    bool captured_ = false;
};

}  // namespace mr
