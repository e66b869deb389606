/*
 * Runs the wheel as a small state machine driven from update(). A paid or free tap checks its own
 * conditions and calls spin(), which fixes the winning item and the final angle before the wheel
 * moves, so the turn merely plays out a settled result. When the time is up, update() clears
 * _isStarted and shows the card of currentItem, and claim() credits that same item. _isStarted
 * bars a second spin during a turn, and claimed_ lets a spin pay at most once.
 */
#include "menus/MagicWheelManager.h"

#include <algorithm>
#include <cmath>

#include "menus/DailyBonus.h"
#include "menus/UIScreenHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Controller.h"

#include <glm/gtc/quaternion.hpp>

namespace mr {

// Evaluates 6u^5 - 15u^4 + 10u^3, whose slope is zero at both ends, so the wheel starts and stops
// without a jerk. u = 0.25 gives about 0.10 and u = 0.5 gives 0.5; the clamp holds the result in
// 0..1 for a u outside that range.
float MagicWheelManager::smootherStep(float u) {
    const float s = u * u * u * (u * (6.0f * u - 15.0f) + 10.0f);
    return std::clamp(s, 0.0f, 1.0f);
}

float MagicWheelManager::wheelAngle() const {
    GameObject* w = wheel.get();
    return w ? w->transform().localEulerAngles().z : 0.0f;
}

void MagicWheelManager::start() {
    if (ui::Button* b = playButton.get()) {
        // Old listeners go first, so one tap still makes one call if start() runs again.
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { paidSpin(); });
    }
    if (ui::Button* b = freeButton.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { freeSpin(); });
    }
    if (ui::Button* b = claimButton.get()) {
        b->onClick.removeAllListeners();
        b->onClick.addListener([this] { claim(); });
    }
    dt = WallClock::of(engine()).now();
    PrefsStore* prefs = engine().system<PrefsStore>();
    const int today = dt.dayOfYear();
    const std::string key = DailyBonus::yearKey(dt);
    // With nothing stored the default is today, which makes the spin free. On day 120 that stores
    // 121; a later start on day 120 finds 120 < 121 and offers none, while day 121 passes again.
    const int n = prefs ? prefs->getInt(key, today) : today;
    IsFreeSpin = today >= n;
    if (ui::Button* b = freeButton.get()) b->interactable = IsFreeSpin && !items.empty();
    if (ui::Button* b = playButton.get()) b->interactable = !items.empty();
    if (IsFreeSpin && prefs) prefs->setInt(key, today + 1);
}

void MagicWheelManager::paidSpin() {
    if (items.empty() || _isStarted) return;
    Controller* profile = Controller::Instance;
    if (profile) {
        gameCash = profile->Cash();
        // A balance equal to the price is enough: 300 cash buys a 300 spin and leaves 0. The price
        // is taken before spin(), so the wheel does not turn unpaid when there is a profile.
        if (profile->Cash() < wheelPrice) return;
        // The spin is paid for through the menu, so the top bar follows.
        if (UIScreenHandler* menu = UIScreenHandler::Instance)
            menu->AddCash(-wheelPrice);
        else
            profile->setCash(profile->Cash() - wheelPrice);
    } else {
        gameCash = wheelPrice;
    }
    spin();
    if (!profile) gameCash -= wheelPrice;
}

void MagicWheelManager::freeSpin() {
    if (items.empty() || _isStarted) return;
    IsFreeSpin = false;
    if (ui::Button* b = freeButton.get()) b->interactable = false;
    spin();
}

// Callers must have ruled out an empty items list and a running turn, since neither is checked
// here.
void MagicWheelManager::spin() {
    if (ui::Button* b = playButton.get()) b->interactable = false;
    _currentLerpRotationTime = 0.0f;
    currentItem = engine().random().range(0, static_cast<int>(items.size()));
    // 1800 degrees are the five full turns: a segment at 30 gives a final angle of 1830.
    _finalAngle = items[static_cast<size_t>(currentItem)].angle + 1800.0f;
    _isStarted = true;
    claimed_ = false;
}

void MagicWheelManager::update() {
    dt = WallClock::of(engine()).now();
    if (ui::Text* t = freeText.get()) t->text = IsFreeSpin ? "Play" : DailyBonus::countdownText(dt);
    // Remembered before the block below can clear _isStarted, so the last frame still writes the
    // exact final pose.
    const bool turning = _isStarted;
    if (_isStarted) {
        _currentLerpRotationTime += engine().time().deltaTime();
        if (_currentLerpRotationTime > kSpinSeconds || wheelAngle() == _finalAngle) {
            _currentLerpRotationTime = kSpinSeconds;
            _isStarted = false;
            // Drops the full turns, 1830 to 30, so the next spin begins where the wheel visibly
            // rests. The pose written below is unaffected, because at s = 1 the start angle
            // cancels out.
            _startAngle = std::fmod(_finalAngle, 360.0f);
            showCard();
            if (ui::Button* b = playButton.get()) b->interactable = true;
        }
    }
    if (turning)
        if (GameObject* w = wheel.get()) {
            const float s = smootherStep(_currentLerpRotationTime / kSpinSeconds);
            w->transform().setLocalEulerAngles({0.0f, 0.0f, _startAngle + (_finalAngle - _startAngle) * s});
        }
}

void MagicWheelManager::showCard() {
    if (currentItem < 0 || currentItem >= static_cast<int>(items.size())) return;
    const Item& item = items[static_cast<size_t>(currentItem)];
    MR_LOG_DEBUG("%g :Angle/ Reward :%d", static_cast<double>(_startAngle), item.reward);
    if (ui::Text* t = title.get()) t->text = item.name;
    // Pads to two digits: 5 shows as "05", 250 stays "250".
    char amount[32];
    std::snprintf(amount, sizeof amount, "%02d", item.reward);
    if (ui::Text* t = rewardCount.get()) t->text = amount;
    if (ui::Image* i = icon.get()) i->sprite = item.rewardIcon;
    GameObject* card = rewardCard.get();
    if (!card) return;
    if (GameObject* spot = item.transformInWheel.get())
        card->transform().setPosition(spot->transform().position());
    // The card starts at zero size on the won segment, then grows while it moves to its parent's
    // origin.
    card->transform().setLocalScale(glm::vec3(0.0f));
    card->setActive(true);
    tween::localMove(*card, glm::vec3(0.0f), 0.25f);
    tween::scale(*card, glm::vec3(1.0f), 0.35f);
}

void MagicWheelManager::claim() {
    if (GameObject* card = rewardCard.get()) card->setActive(false);
    if (claimed_ || currentItem < 0 || currentItem >= static_cast<int>(items.size())) return;
    // Set before crediting, so another tap on the claim button only hides the card.
    claimed_ = true;
    const Item& item = items[static_cast<size_t>(currentItem)];
    UIScreenHandler* menu = UIScreenHandler::Instance;
    if (!menu) return;
    if (item.type == RewardType::Cash) menu->AddCash(item.reward);
    if (item.type == RewardType::Energy) menu->AddEnergy(item.reward);
}

}  // namespace mr
