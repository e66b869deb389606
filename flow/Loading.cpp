#include "flow/Loading.h"

#include <algorithm>
#include <cstdio>

#include "ads/AdRouter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"
#include "profile/Controller.h"
#include "profile/GlobalConstant.h"
#include "ui/Label.h"

namespace mr {

std::string Loading::formatPercent(float bar) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%05.2f", static_cast<double>(bar) * 100.0);
    return buf;
}

float Loading::stepBar(float bar, float progressSum, int operations, float frameSeconds) {
    const float goal = progressSum / static_cast<float>(std::max(1, operations));
    const float factor = bar >= 1.0f ? 1.0f : std::clamp(frameSeconds * 0.5f / (1.0f - bar), 0.0f, 1.0f);
    return std::min(1.0f, bar + (goal - bar) * factor);
}

void Loading::showBar(float value) {
    bar_ = value;
    if (Progress) Progress->setValue(value, false);
    setLabel(Percentage, formatPercent(value));
}

void Loading::onEnable() {
    OnSceneLoad();
}

void Loading::onDisable() {
    // Hidden mid-load: let the load finish instead of leaving it held back for good.
    for (auto& op : sceneToLoad)
        if (op && !op->isDone) op->allowSceneActivation = true;
    loading_ = false;
}

void Loading::OnSceneLoad() {
    if (loading_) return;
    loading_ = true;
    startRoutine(loadRoutine());
}

Routine Loading::loadRoutine() {
    if (startDelay > 0.0f) co_await waitRealtime(startDelay);
    // The hold gives the app-open ad its moment; with no ad to show it would only keep the player waiting.
    if (ShowAppOpen && GlobalConstant::AdsON && GlobalConstant::isAppOpen &&
        AdRouter::of(engine()).AppOpenReady()) {
        showBar(0.1f);
        co_await waitRealtime(3.0);
    } else {
        showBar(0.0f);
    }
    appOpenCallStopper = false;
    auto op = engine().scenes().loadSceneAsync(target, LoadSceneMode::Single);
    // The new scene waits until the bar is full, so the bar is seen and the app-open offer can come.
    op->allowSceneActivation = false;
    sceneToLoad.push_back(op);
    if (Controller* profile = Controller::Instance) {
        if (SplashEvent)
            profile->TutorialEvent("Splash");
        else
            profile->DesignEvent("Loading_" + target);
    }
    if (op->failed) {
        MR_LOG_ERROR("FLOW: the loading screen cannot load '%s'; register that scene", target.c_str());
        loading_ = false;
        co_return;
    }
    float sum = 0.0f;
    while (!op->isDone) {
        co_await nextFrame();
        float progress = 0.0f;
        for (auto& o : sceneToLoad) progress += o->progress;
        sum += progress;
        showBar(
            stepBar(bar_, sum, static_cast<int>(sceneToLoad.size()), engine().time().unscaledDeltaTime()));
        if (ShowAppOpen && bar_ > 0.7f && !appOpenCallStopper) {
            appOpenCallStopper = true;
            AdRouter::of(engine()).ShowAdIfReady();
        }
        if (bar_ >= 1.0f) op->allowSceneActivation = true;
    }
}

}  // namespace mr
