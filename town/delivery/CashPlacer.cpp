/*
 * Turns a gold amount into a timed stream of bill objects. Both onEnable and
 * AddCashOnMoneyContainer work out a bill count, update gold and the label, and start the printRun
 * coroutine, which calls printOne until CountPaper reaches loopCounter. The coroutine rereads
 * those two members on every pass, so they are shared state between a run and whoever changes
 * them. PP_Index and yAxix carry the stacking position from one bill to the next.
 */
#include "town/delivery/CashPlacer.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenSystem.h"
#include "profile/Controller.h"
#include "town/delivery/CashCollector.h"
#include "town/delivery/MoneyScript.h"
#include "town/delivery/ReferenceManager.h"

namespace mr {

namespace {

int gold() {
    return Controller::Instance ? Controller::Instance->Gold() : 0;
}

void setGold(int value) {
    if (Controller::Instance) Controller::Instance->setGold(value);
}

// Whole bills only: 1250 gold at 100 a bill gives 12, and the last 50 gets no paper. A bill value
// of zero or less gives no bills instead of a division by zero.
int billsFor(int cash, int oneCashValue) {
    return oneCashValue > 0 ? cash / oneCashValue : 0;
}

}  // namespace

void CashPlacer::onEnable() {
    placeHolder.clear();
    for (const auto& child : gameObject().children()) placeHolder.push_back(child->ref());
    if (placeHolder.size() < 10)
        MR_LOG_ERROR("TOWN: the printer '%s' has %zu slots; it needs 10", gameObject().name().c_str(),
                     placeHolder.size());
    // Summed as long long so the addition cannot overflow an int, then held between 0 and INT_MAX.
    cashToInstantiate = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(cashToInstantiate) + gold(), 0, INT_MAX));
    loopCounter = billsFor(cashToInstantiate, oneCashValue);
    containerCash_ = cashToInstantiate;
    if (cashInContainer) cashInContainer->text = std::to_string(containerCash_);
    startRoutine(printRun(cashTime));
    setGold(cashToInstantiate);
}

// Hands the carrier the full sum from onEnable, including a remainder too small for a bill.
void CashPlacer::start() {
    if (ReferenceManager* hub = ReferenceManager::Instance)
        if (CashCollector* carrier = hub->cashCollector.get()) carrier->cashValue = cashToInstantiate;
}

Routine CashPlacer::printRun(float interval) {
    while (true) {
        if (CountPaper >= loopCounter) {
            // Longer than the half-second jump, so IsPrinting stays true until the last bill has
            // landed.
            co_await waitRealtime(0.6f);
            IsPrinting = false;
            co_return;
        }
        IsPrinting = true;
        printOne();
        co_await waitRealtime(interval);
    }
}

void CashPlacer::printOne() {
    GameObject* parent = popUpPoint.get();
    GameObject& bill = parent ? parent->createChild("paper") : gameObject().createChild("paper");
    bill.setTag("cash");
    const glm::vec3 here = transform().position();
    // Bills start under the ground, at the printer's x and z, and rise from there to their slot.
    bill.transform().setPosition({here.x, -3.0f, here.z});
    bill.transform().setRotation(rotation);
    bill.transform().setLocalScale(paper.scale);
    if (paper.mesh) bill.addComponent<MeshRenderer>(paper.mesh, paper.material);
    auto& money = bill.addComponent<MoneyScript>();
    glm::vec3 slot = here;
    if (!placeHolder.empty()) {
        // With fewer than ten slots the extra bills share the last one: with 6 slots, indices 6 to
        // 9 all become 5.
        const size_t i =
            static_cast<size_t>(std::clamp(PP_Index, 0, static_cast<int>(placeHolder.size()) - 1));
        if (GameObject* s = placeHolder[i].get()) slot = s->transform().position();
    }
    const glm::vec3 from = bill.transform().position();
    const glm::vec3 to = slot + glm::vec3(0.0f, yAxix, 0.0f);
    // One jump of height 2 over half a second.
    tween::to(engine(), &bill, 0.5f,
              [b = bill.ref(), from, to](float t) {
                  if (!b) return;
                  // A parabola that is 0 at both ends and 1 at t = 0.5, where the bill is 2 units
                  // above the straight path.
                  const float arc = 4.0f * t * (1.0f - t);
                  b->transform().setPosition(glm::mix(from, to, t) + glm::vec3(0.0f, 2.0f * arc, 0.0f));
              })
        .setEase(Ease::OutQuad)
        .setUpdate(true);
    ++CountPaper;
    money.cashValue = static_cast<float>(oneCashValue);
    cashInstentiated += oneCashValue;
    // The tenth bill of a layer wraps the index to 0 and lifts the next layer by 0.1, a little
    // more than a bill's 0.08 thickness.
    if (++PP_Index > 9) {
        PP_Index = 0;
        yAxix += 0.1f;
    }
}

void CashPlacer::AddCashOnMoneyContainer() {
    setGold(static_cast<int>(std::min<long long>(static_cast<long long>(gold()) + 600, INT_MAX)));
    cashToInstantiate = 600;
    CountPaper = 0;
    yAxix = 0.0f;
    loopCounter = billsFor(600, oneCashValue);
    // The container label shows what is left in it, which pick-ups have lowered.
    int shown = containerCash_;
    // A label that is not a number makes stoi throw; the remembered containerCash_ is then used. A
    // label of 300 becomes 900.
    if (cashInContainer) try {
            shown = std::stoi(cashInContainer->text);
        } catch (const std::exception&) {
        }
    containerCash_ = static_cast<int>(std::min<long long>(static_cast<long long>(shown) + 600, INT_MAX));
    if (cashInContainer) cashInContainer->text = std::to_string(containerCash_);
    if (ReferenceManager* hub = ReferenceManager::Instance)
        if (CashCollector* carrier = hub->cashCollector.get()) carrier->cashValue += 600;
    startRoutine(printRun(cashTime));
}

void CashPlacer::CoinsGiver() {
    Scene* active = engine().scenes().activeScene();
    if (!active) return;
    // The same layout again: a bare reload would open the scene's first layout.
    engine().scenes().requestLayout(active->name(), active->layout());
    engine().scenes().loadSceneAsync(active->name());
}

}  // namespace mr
