#pragma once
// A loading screen: when its object is activated it waits, loads target as the single scene and
// moves its bar by a running sum of the load's progress ("00.00" per cent). The start-up screen
// offers the app-open ad once, when the bar passes 70 %.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"

namespace mr {

namespace ui {
class Slider;
}

class Loading : public Component {
public:
    std::vector<std::shared_ptr<AsyncOperation>> sceneToLoad;
    Ref<GameObject> Percentage;  // label
    Ref<ui::Slider> Progress;    // 0..1
    std::string target;
    float startDelay = 0.0f;  // seconds
    bool ShowAppOpen = false;
    bool appOpenCallStopper = false;
    bool SplashEvent = false;

    void SetScreen(const std::string& scene) { target = scene; }
    void OnSceneLoad();

    // Bar value and its label text (bar x 100, "00.00"), readable without a UI.
    float bar() const { return bar_; }
    static std::string formatPercent(float bar);
    // One step of the bar towards the running sum of progress over the operation count.
    static float stepBar(float bar, float progressSum, int operations, float frameSeconds);

    void onEnable() override;
    void onDisable() override;

private:
    Routine loadRoutine();
    void showBar(float value);
    float bar_ = 0.0f;
    bool loading_ = false;
};

}  // namespace mr
