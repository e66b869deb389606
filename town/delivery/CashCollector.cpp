/*
 * Moves bills from the container to the character's back and on to the current building, driven by
 * trigger callbacks. onTriggerStay picks up while the printer is idle, or hands over while bills
 * are carried. The papers list, the stack height y and totalCash change together in both
 * directions and have to stay in step. isItrationStart paces the hand-overs: handOver sets it, and
 * the building's delayed callback or a new entry clears it.
 */
#include "town/delivery/CashCollector.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/tween/TweenSystem.h"
#include "profile/Controller.h"
#include "sound/VibrationController.h"
#include "town/delivery/ArrowController.h"
#include "town/delivery/BuildingManager.h"
#include "town/delivery/BuildingScript.h"
#include "town/delivery/CashPlacer.h"
#include "town/delivery/Meta_SoundManager.h"
#include "town/delivery/MoneyScript.h"
#include "town/delivery/ReferenceManager.h"

namespace mr {

MoneyScript* CashCollector::lowestPaper() const {
    // Index 0 is the anchor, so the lowest bill is at index 1 and needs a list of at least two.
    if (papers.size() < 2 || !papers[1]) return nullptr;
    return papers[1]->getComponent<MoneyScript>();
}

void CashCollector::start() {
    if (PrefsStore* prefs = engine().system<PrefsStore>())
        prefs->setString("InterstitialAdPlacement", "RUN_Meta");
    // The anchor takes index 0, which carried() leaves out of its count.
    papers.insert(papers.begin(), paperPlace);
}

void CashCollector::onTriggerStay(Collider& other) {
    GameObject& place = other.gameObject();
    if (place.compareTag("CashCollectingPlace") && place.childCount() > 0) {
        ReferenceManager* hub = ReferenceManager::Instance;
        CashPlacer* printer = hub ? hub->cashPlacer.get() : nullptr;
        if (printer && !printer->IsPrinting) pickUp(place);
    }
    if (place.compareTag("Targeted_Building") && carried() > 0) handOver();
}

// The hub and the printer are used without a test here, so the caller has to check both first, as
// onTriggerStay does.
void CashCollector::pickUp(GameObject& place) {
    ReferenceManager* hub = ReferenceManager::Instance;
    CashPlacer& printer = *hub->cashPlacer;
    cashValue -= printer.oneCashValue;
    if (printer.cashInContainer) printer.cashInContainer->text = std::to_string(cashValue);
    GameObject& bill = *place.child(place.childCount() - 1);
    paper = bill.ref();
    totalCash += printer.oneCashValue;
    if (tCash) tCash->text = std::to_string(totalCash);
    // A tween still running on the bill would go on moving it after it joins the stack.
    tween::kill(bill);
    if (GameObject* anchor = paperPlace.get()) bill.setParent(anchor, true);
    // Raised before placing: from 0, the first bill sits at 0.63 and the second at 1.26. handOver
    // takes the same height off again.
    y += lerpValue;
    bill.transform().setLocalPosition({0.0f, y, 0.0f});
    bill.transform().setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    papers.push_back(bill.ref());
    vibrate();
    isCarry = true;
    if (thirdPersonAnim) thirdPersonAnim->setBool("isCarried", true);
    pointArrowAtBuilding();
    // With cashInstentiated at 1000, the sound plays once totalCash reaches 220, and isTemp then
    // keeps it from repeating.
    if (isTemp && printer.cashInstentiated - totalCash <= 780) {
        if (AudioSource* s = pickUpSound.get()) s->play();
        isTemp = false;
    }
}

void CashCollector::handOver() {
    if (isItrationStart) return;
    BuildingScript* building = ReferenceManager::buildingScript.get();
    if (!building) return;
    isItrationStart = true;
    GameObject& top = *papers.back();
    MoneyScript* money = top.getComponent<MoneyScript>();
    // This call can raise the bill's own value. If the last bill of 50 overpays by 20, bill and
    // total both become 70, and the subtraction below leaves 0.
    building->MaterialObject(money ? money->cashValue : 0.0f);
    if (money) money->cashOutofHand = true;
    top.setActive(false);
    // The value is read after the delivery: an overpayment credited to this bill leaves with it.
    totalCash -= money ? static_cast<int>(money->cashValue) : 0;
    papers.pop_back();
    y -= lerpValue;
    if (Controller::Instance) Controller::Instance->setGold(totalCash);
    if (tCash) tCash->text = std::to_string(totalCash);
    vibrate();
    if (totalCash <= 780 && !isDropLess900 && !isEnter) {
        if (ReferenceManager* hub = ReferenceManager::Instance)
            if (Meta_SoundManager* sounds = hub->meta_SoundManager.get()) sounds->PlayDropSound();
        isDropLess900 = true;
    }
    if (carried() > 0) {
        pointArrowAtBuilding();
    } else {
        isCarry = false;
        if (thirdPersonAnim) thirdPersonAnim->setBool("isCarried", false);
    }
}

void CashCollector::pointArrowAtBuilding() {
    ReferenceManager* hub = ReferenceManager::Instance;
    if (!hub || !hub->arrowController || !hub->buildingManager) return;
    BuildingManager& manager = *hub->buildingManager;
    if (BuildingScript* current = manager.building(manager.currentIndex()))
        hub->arrowController->target = current->gameObject().ref();
}

void CashCollector::vibrate() {
    ReferenceManager* hub = ReferenceManager::Instance;
    if (hub && hub->vibration) hub->vibration->PerformVibration();
}

void CashCollector::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag("Targeted_Building")) return;
    isEnter = false;
    BuildingScript* entered = other.gameObject().getComponentInParent<BuildingScript>();
    // A completing hand-over schedules no release of this flag, so entering an unfinished building
    // has to clear it.
    if (entered && !entered->isCompleteProgress) isItrationStart = false;
    BuildingScript* current = ReferenceManager::buildingScript.get();
    if (current && current->cashtoAdd <= 300.0f) {
        if (ReferenceManager* hub = ReferenceManager::Instance)
            if (Meta_SoundManager* sounds = hub->meta_SoundManager.get()) sounds->PlayDropSound_Last();
        // Set after the last-stretch sound, this holds back the ordinary drop sound in handOver
        // until it is cleared.
        isEnter = true;
    }
}

// The collider is not looked at, so leaving another kind of trigger re-arms the drop sound too.
void CashCollector::onTriggerExit(Collider&) {
    isDropLess900 = false;
    isEnter = false;
}

void CashCollector::InvokeablDeley() {
    invoke("ClearDropSound", 0.7f, [this] { isDropLess900 = false; });
}

}  // namespace mr
