#pragma once
// The mission-start panel: title, details, enemy count and time limit, and a start button that
// resumes the game and closes the panel.

#include <string>

#include "platform/core/Component.h"

namespace mr {

namespace ui {
class Button;
class Text;
}  // namespace ui

struct StartMessage {
    std::string title;
    std::string detail;
    int enemy = 0;
    float time = 0.0f;  // seconds
};

class MissionStart : public Component {
public:
    Ref<ui::Text> title;
    Ref<ui::Text> Detail;
    Ref<ui::Text> enemy;
    Ref<ui::Text> time;
    Ref<ui::Button> startButton;

    void Show(const StartMessage& message);
    void OnStartClick();
    // "01 : 05" for 65 s.
    static std::string formatTime(float seconds);

    void start() override;
};

}  // namespace mr
