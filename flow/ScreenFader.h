#pragma once
// Fades the screen to dark and back, running an action at the dark middle. Drawn on its own
// canvas above everything; it takes taps only while a fade runs. Runs on unscaled time, so it
// works in the pause menu too.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

namespace ui {
class Image;
}

class ScreenFader : public Component {
public:
    static inline ScreenFader* Instance = nullptr;

    std::function<void()> onMiddle;  // the pending action
    Ref<ui::Image> curtain;          // full-screen, black
    float halfSeconds = 0.3f;        // to dark, and again back

    // Starts the fade; action runs once, at the darkest point.
    void Fade(std::function<void()> action);
    bool fading() const { return fading_; }

    void awake() override;
    void onDestroy() override;

private:
    Routine fadeRoutine();
    void setAlpha(float a);
    bool fading_ = false;
    float alpha_ = 0.0f;
};

// Builds the fader: a canvas at sortOrder 32000 with a black curtain, hidden until a fade.
ScreenFader& buildScreenFader(Engine& engine, GameObject* parent = nullptr);

}  // namespace mr
