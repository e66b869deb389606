/*
 * Moves coins from the LevelManager into one building and keeps the progress in the save. start
 * restores the saved amount and shows either the price display or the building. The trigger
 * callbacks only switch spending on and off, while fixedUpdate waits out the delay, pays, and
 * hands a paid pad to complete. Each payment ends in refresh, which updates the display and the
 * save together.
 */
#include "town/BuildingMaker.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/FloatText.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TweenSystem.h"
#include "sound/SoundController.h"
#include "town/LevelManager.h"
#include "town/Player.h"
#include "town/TownPrefs.h"

namespace mr {

std::string BuildingMaker::FormatPrice(float price) {
    return floatText(price);
}

// The assigned player wins over the global one. The result can be null, so callers check it.
Player* BuildingMaker::thePlayer() const {
    return player ? player.get() : Player::Instance;
}

void BuildingMaker::start() {
    // A damaged save never reads as more than a finished building or less than nothing.
    const int most = static_cast<int>(std::ceil(Price)) + 1;
    // The limit leaves room for a last payment that overshoots: at a price of 100, going from 99
    // by 2 saves 101. The refresh below writes the clamped value back.
    Spent = static_cast<float>(townprefs::getClamped(engine(), townkeys::BuidingAmountSpent(index), 0, most));
    refresh();
    if (finished()) {
        if (Canvas) Canvas->setActive(false);
        if (Building) Building->setActive(true);
        spending = false;
        stopParticles();
        if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
    } else {
        if (Canvas) Canvas->setActive(true);
        if (Building) Building->setActive(false);
    }
}

void BuildingMaker::pop(float scale) {
    GameObject* display = AmountFilled && AmountFilled->gameObject().parent()
                              ? AmountFilled->gameObject().parent()
                              : Canvas.get();
    if (!display) return;
    // Ends a pop still running, so entering and leaving quickly does not leave two tweens pulling
    // the scale to 1.2 and 1.0.
    tween::kill(*display);
    tween::scale(*display, glm::vec3(scale), 0.5f).setEase(Ease::OutBounce);
}

void BuildingMaker::stopParticles() {
    if (particleEffectCoins) particleEffectCoins->stop();
}

void BuildingMaker::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    spending = true;
    currentTimeBeforeSpending = 0.0f;
    pop(1.2f);
}

void BuildingMaker::onTriggerExit(Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    spending = false;
    if (Player* p = thePlayer()) p->setSpendingSound(false);
    stopParticles();
    currentTimeBeforeSpending = 0.0f;
    pop(1.0f);
}

void BuildingMaker::fixedUpdate() {
    if (!spending) return;
    LevelManager* lm = _levelManager.get();
    Player* p = thePlayer();
    if (!lm || lm->Coins() <= 0) {
        spending = false;
        if (p) p->setSpendingSound(false);
        stopParticles();
        currentTimeBeforeSpending = 0.0f;
        return;
    }
    if (finished()) {
        complete();
        return;
    }
    // Because of <=, at least one step is spent waiting even when the delay is 0.
    if (currentTimeBeforeSpending <= TimeBeforeSpending) {
        currentTimeBeforeSpending += engine().time().deltaTime();
        return;
    }
    if (p) p->setSpendingSound(true);
    if (particleEffectCoins && !particleEffectCoins->isEmitting()) particleEffectCoins->play();
    // The last odd coin is paid alone, so a balance of 3 goes down by 2 and then 1 and never below
    // zero.
    if (lm->Coins() > 1) {
        Spent += 2.0f;
        lm->AddCoins(-2);
    } else if (lm->Coins() == 1) {
        Spent += 1.0f;
        lm->AddCoins(-1);
    }
    refresh();
}

void BuildingMaker::refresh() {
    const int spent = static_cast<int>(Spent);
    if (AmountFilled) AmountFilled->text = std::to_string(spent) + "/" + FormatPrice(Price) + "$";
    // A price of zero counts as fully paid, which avoids dividing by it.
    const float fill = Price > 0.0f ? Spent / Price : 1.0f;
    if (fillImage) fillImage->fillAmount = std::fmin(fill, 1.0f);
    if (FilledPercentage) FilledPercentage->text = std::to_string(static_cast<int>(fill * 100.0f)) + "%";
    townprefs::set(engine(), townkeys::BuidingAmountSpent(index), spent);
}

void BuildingMaker::complete() {
    spending = false;
    stopParticles();
    currentTimeBeforeSpending = 0.0f;
    if (Canvas) Canvas->setActive(false);
    if (Building) Building->setActive(true);
    if (Confetti) Confetti->setActive(true);
    if (auto* box = getComponent<BoxCollider>()) box->setEnabled(false);
    Player* p = thePlayer();
    if (p) p->setSpendingSound(false);
    if (SoundController::Instance) SoundController::Instance->Click(4);
    const std::string countKey = townkeys::IslandBuildingsUnlocked(IslandIndex);
    // The clamp keeps a damaged count from overflowing when 1 is added.
    const int count = townprefs::getClamped(engine(), countKey, 0, 1000) + 1;
    townprefs::set(engine(), countKey, count);
    // Equality makes the unlock happen on the third building only; a fourth gives 4 and skips it.
    // The save is written before updateIsland is called.
    if (count == 3) {
        townprefs::set(engine(), townkeys::IslandUnlocked(IslandIndex + 1), 1);
        if (Player::Instance) Player::Instance->updateIsland();
    }
}

}  // namespace mr
