/*
 * Runs a fade as one coroutine that raises the curtain's alpha to 1, calls the pending action and
 * lowers it again. The flag fading_ keeps a second coroutine from starting, and setAlpha is the
 * one place that touches the curtain.
 */
#include "flow/ScreenFader.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/UiBuild.h"

namespace mr {

void ScreenFader::awake() {
    Instance = this;
}

void ScreenFader::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ScreenFader::setAlpha(float a) {
    alpha_ = std::clamp(a, 0.0f, 1.0f);
    if (ui::Image* image = curtain.get()) {
        image->color.a = alpha_;
        // While a fade runs the curtain stays active even at alpha 0, so it takes taps from the
        // first moment.
        image->gameObject().setActive(alpha_ > 0.0f || fading_);
    }
}

void ScreenFader::Fade(std::function<void()> action) {
    onMiddle = std::move(action);
    if (fading_) return;  // the running fade takes the newest action at its middle
    fading_ = true;
    startRoutine(fadeRoutine());
}

Routine ScreenFader::fadeRoutine() {
    setAlpha(alpha_);
    while (alpha_ < 1.0f) {
        co_await nextFrame();
        // With halfSeconds at 0.3, a frame of 0.06 seconds adds 0.2, so dark is reached in about
        // five frames.
        setAlpha(alpha_ + engine().time().unscaledDeltaTime() / halfSeconds);
    }
    // Emptied before the call, so the action cannot run twice.
    if (auto action = std::exchange(onMiddle, nullptr)) action();
    co_await nextFrame();  // the new screen gets one frame behind the dark curtain
    while (alpha_ > 0.0f) {
        co_await nextFrame();
        setAlpha(alpha_ - engine().time().unscaledDeltaTime() / halfSeconds);
    }
    // Cleared before the last setAlpha, which would otherwise leave the curtain active.
    fading_ = false;
    setAlpha(0.0f);
}

ScreenFader& buildScreenFader(Engine& engine, GameObject* parent) {
    GameObject& root = ui::createCanvas(engine, {.name = "ScreenFader", .sortOrder = 32000}).gameObject();
    if (parent) root.setParent(parent, false);
    auto& fader = root.addComponent<ScreenFader>();
    ui::Image& curtain =
        ui::createImage(root, "Curtain", ui::RectDef::fill(), {.color = {0.0f, 0.0f, 0.0f, 0.0f}});
    curtain.gameObject().setActive(false);
    fader.curtain = refOf(&curtain);
    return fader;
}

}  // namespace mr
