#pragma once
// The guided menu tutorial of a level position: blockers darken everything but one control, an
// indicator covers it, a click listener beside the control's own button moves to the next step
// after the step's delay. "CustomIndex" counts starts since the last finished tutorial (the cash
// top-up grows with it); "TutorialEnd" is set once the player is past every tutorial.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class TutorialStep;
namespace ui {
class EventTrigger;
}

class MainMenuTutorial : public Component {
public:
    struct Level {
        std::string Name;
        int LevelIndex = 0;
        int RequiredPrice = 0;
        std::vector<Ref<TutorialStep>> steps;
    };

    Ref<GameObject> topBarBlocker;
    Ref<GameObject> tabBlocker;
    Ref<GameObject> panelBlocker;
    Ref<GameObject> indicator;
    std::vector<Level> levels;
    const Level* level = nullptr;
    Ref<TutorialStep> current;
    int stepIndex = 0;
    Ref<ui::EventTrigger> triggerDown;

    void OnStart();
    // Ends the running tutorial at once: blockers, indicator and listener gone, nothing stored.
    void Stop();
    bool TutorialEnd() const;
    void setTutorialEnd(bool value);
    int GetIndex() const;
    void setGetIndex(int value);

    void start() override { OnStart(); }

private:
    void OnStep();
    void AddEvent(GameObject* target, bool free);
    void stepDone();
    void setScrollDragging(bool allowed);
    void showBlockers(bool shown);
};

}  // namespace mr
