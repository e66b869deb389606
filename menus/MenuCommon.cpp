/*
 * Does the menu's small shared jobs: click sounds and profile access that tolerate an absent
 * singleton, number and colour-tag formatting, and a pop effect that hides its element again.
 */
#include "menus/MenuCommon.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/tween/TweenSystem.h"
#include "profile/Controller.h"
#include "sound/SoundController.h"
#include "ui/Shown.h"

namespace mr {

void menuClick(int index) {
    if (SoundController::Instance) SoundController::Instance->Click(index);
}

Controller* menuProfile(const char* who) {
    if (!Controller::Instance)
        MR_LOG_WARN("MENU: %s needs the profile; create it with setupProfile first", who);
    return Controller::Instance;
}

std::string format00(long long value) {
    char buf[32];
    // The sign goes on afterwards because %02lld counts a minus in its width: -3 would come out as
    // "-3", not "-03".
    std::snprintf(buf, sizeof buf, "%02lld", value < 0 ? -value : value);
    return value < 0 ? "-" + std::string(buf) : std::string(buf);
}

std::string format00(float value) {
    return format00(static_cast<long long>(std::llround(value)));
}

std::string shortNumber(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", static_cast<double>(value));
    return buf;
}

std::string green(const std::string& text) {
    return "<color=\"green\">" + text + "</color>";
}

void playBurst(GameObject& object) {
    object.setActive(true);
    // Kills running tweens first so an earlier burst cannot fight the new scale. Growth takes 0.35
    // s, and the element is hidden at 0.9 s.
    tween::kill(object);
    object.transform().setLocalScale(glm::vec3(0.2f));
    tween::scale(object, glm::vec3(1.0f), 0.35f).setEase(Ease::OutBack).setUpdate(true);
    Ref<GameObject> target = object.ref();
    tween::sequence(object.engine(), &object)
        .appendInterval(0.9f)
        .appendCallback([target] { setShown(target, false); })
        .setUpdate(true);
}

}  // namespace mr
