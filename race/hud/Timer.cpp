/*
 * Shows a count-down and ends the race when it runs out. OnStart resets the values and starts a
 * chain of tweens, and only the end of the last move starts the counting routine, so the entrance
 * costs no race time. The routine rewrites the label every half second until the total has passed.
 */
#include "race/hud/Timer.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "race/GameController.h"
#include "ui/Label.h"

namespace mr {

void Timer::onEnable() {
    GameController::Instance(engine()).timer = ref<Timer>();
}

// Rounds down, so 59.9 reads "0:59"; zero and negative times read "0:0".
std::string Timer::format(float secondsLeft) {
    int left = secondsLeft > 0.0f ? static_cast<int>(std::floor(secondsLeft)) : 0;
    return std::to_string(left / 60) + ":" + std::to_string(left % 60);
}

void Timer::updateText() {
    setLabel(text.get(), format(total - current));
}

void Timer::OnStart(float value) {
    gameObject().setActive(true);
    total = value;
    current = 0.0f;
    updateText();
    GameObject& self = gameObject();
    self.transform().setLocalPosition(startPosition);
    self.transform().setLocalScale(glm::vec3(0.0f));
    Ref<Timer> me = ref<Timer>();
    // The callbacks hold a Ref and test it, because the timer may be gone before a tween
    // completes.
    tween::scale(self, 1.8f, 0.5f).setEase(Ease::Linear).onComplete([me] {
        if (!me) return;
        GameObject& o = me->gameObject();
        tween::scale(o, 1.0f, 1.0f).setEase(Ease::OutBounce);
        tween::move(o, {me->target.x, me->target.y, 0.0f}, 1.0f)
            .setEase(Ease::OutBounce)
            .setDelay(1.0f)
            .onComplete([me] {
                if (me) me->startRoutine(me->counting());
            });
    });
}

Routine Timer::counting() {
    const double start = engine().time().time();
    while (true) {
        co_await wait(0.5);
        // Taken from the clock rather than by adding up waits, so late wake-ups don't pile up.
        current = static_cast<float>(engine().time().time() - start);
        updateText();
        if (current >= total) {
            GameController::Instance(engine()).OnGameEnd(1.5f, false);
            setLabel(text.get(), "END");
            co_return;
        }
    }
}

}  // namespace mr
