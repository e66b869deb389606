/*
 * Flies the child icons to TargetPosition one after another and runs the caller's callback as they
 * land. NextCashFloat stores the callback in temp and gives each icon a sequence that ends in
 * send(), which starts the flight whose end calls land(). The steps don't carry an icon number:
 * index1 counts departures and index2 landings, so both rely on icons arriving in child order. A
 * second call during a flight goes to finishFlight, which ends it at once.
 */
#include "flow/CashCollectionControll.h"

#include <algorithm>
#include <utility>

#include "flow/SaveCoinStartingPos.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "sound/SoundController.h"
#include "sound/VibrationController.h"

namespace mr {

// Clears flying_ so that a flight cut short by disabling does not make the next NextCashFloat land
// it instead of starting a new one.
void CashCollectionControll::onEnable() {
    flying_ = false;
    index = 0;
    index1 = 0;
    index2 = 0;
}

void CashCollectionControll::Vibrate(Engine& engine, int milliseconds) {
    VibrationController::Vibrate(engine, milliseconds);
}

void CashCollectionControll::finishFlight() {
    flying_ = false;
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        GameObject& icon = *gameObject().child(i);
        tween::kill(icon);
        icon.setActive(false);
        if (auto* start = icon.getComponent<SaveCoinStartingPos>())
            icon.transform().setLocalPosition(start->StaringPos);
    }
    // A counter pulse isn't killed above and may still complete. With index2 already at the icon
    // count, its landing can't match the callback's count again.
    index = index1 = index2 = iconCount();
    // temp is emptied before the call, so the callback runs once and may itself start a new
    // flight.
    if (auto done = std::exchange(temp, nullptr)) done();
}

void CashCollectionControll::NextCashFloat(std::function<void()> CallBack) {
    // A tap while the cash is still flying lands it at once and goes on as the flight would have;
    // starting it again would hold the screen for as long as the taps go on.
    if (flying_) {
        // The callback stored by the first call runs here; the one passed with this tap is
        // dropped.
        finishFlight();
        return;
    }
    if (SoundController::Instance) SoundController::Instance->PlaySound(SoundController::Instance->CoinSound);
    temp = std::move(CallBack);
    index = index1 = index2 = 0;
    for (size_t i = 0; i < gameObject().childCount(); ++i) tween::kill(*gameObject().child(i));
    if (iconCount() == 0) {
        MR_LOG_WARN("FLOW: the cash flight has no icons; add icons as children of %s",
                    gameObject().name().c_str());
        // Without icons nothing would ever land, so the callback runs at once and the flow goes
        // on.
        if (auto done = std::exchange(temp, nullptr)) done();
        return;
    }
    flying_ = true;
    Ref<CashCollectionControll> self = ref<CashCollectionControll>();
    for (int i = 0; i < iconCount(); ++i) {
        GameObject& icon = *gameObject().child(static_cast<size_t>(i));
        temppos = icon.transform().position();
        icon.setActive(true);
        ++index;
        mySequence = tween::sequence(engine(), &icon);
        // The move targets the icon's own position, so it acts as a pause of kPopSeconds before
        // send().
        mySequence.appendInterval(static_cast<float>(i) * kStaggerSeconds)
            .append(tween::move(icon, temppos, kPopSeconds).setEase(Ease::InSine))
            .appendCallback([self] {
                if (auto* me = self.get()) me->send();
            });
    }
}

void CashCollectionControll::send() {
    GameObject* icon = gameObject().child(static_cast<size_t>(index1));
    GameObject* target = TargetPosition.get();
    if (!icon) return;
    // This delay adds to the stagger already spent in the sequence: icon 3 departs 6 *
    // kStaggerSeconds + kPopSeconds after the start.
    const float delay = static_cast<float>(index1) * kStaggerSeconds;
    ++index1;
    const glm::vec3 to = target ? target->transform().position() : icon->transform().position();
    Ref<CashCollectionControll> self = ref<CashCollectionControll>();
    tween::move(*icon, to, kFlightSeconds).setEase(Ease::InSine).setDelay(delay).onComplete([self] {
        if (auto* me = self.get()) me->land();
    });
}

void CashCollectionControll::land() {
    GameObject* counter = TargetPosition.get();
    GameObject* pulsing = counter ? counter->parent() : nullptr;
    Ref<CashCollectionControll> self = ref<CashCollectionControll>();
    auto landed = [self] {
        CashCollectionControll* me = self.get();
        if (!me) return;
        if (GameObject* icon = me->gameObject().child(static_cast<size_t>(me->index2))) {
            icon->setActive(false);
            if (auto* start = icon->getComponent<SaveCoinStartingPos>())
                icon->transform().setLocalPosition(start->StaringPos);
        }
        if (SoundController::Instance)
            SoundController::Instance->PlaySound(SoundController::Instance->CoinSound);
        Vibrate(me->engine(), 10);
        ++me->index2;
        if (me->index2 >= me->iconCount()) me->flying_ = false;
        // The callback runs one landing early: with 10 icons at the 9th, while flying_ clears at
        // the 10th. The max covers a single icon, which would otherwise wait for a count of 0.
        if (me->index2 == std::max(1, me->iconCount() - 1))
            if (auto done = std::exchange(me->temp, nullptr)) done();
    };
    // With no parent to pulse, the landing is settled directly; otherwise it waits for the pulse
    // to end.
    if (!pulsing) {
        landed();
        return;
    }
    pulsing->transform().setLocalScale(glm::vec3(1.1f));
    tween::scale(*pulsing, glm::vec3(1.0f), kPulseSeconds).onComplete(landed);
}

}  // namespace mr
