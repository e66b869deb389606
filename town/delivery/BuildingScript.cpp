/*
 * Takes a building from locked to paid, one paper at a time. The first enable loads its state
 * through PrefHandler, whose keys follow BuildingName, so the name has to be set before a read or
 * write. MaterialObject lowers the remaining price and calls complete() once nothing is left. That
 * unlocks the building, credits any overpayment to the carrier and activates the next building,
 * whose onEnable makes it the current one in ReferenceManager. After a final building, a delayed
 * shiftPatch changes the patch.
 */
#include "town/delivery/BuildingScript.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "profile/Controller.h"
#include "sound/SoundController.h"
#include "town/delivery/CashCollector.h"
#include "town/delivery/CashPlacer.h"
#include "town/delivery/Meta_PatchShifter.h"
#include "town/delivery/MoneyScript.h"
#include "town/delivery/PositionLerper.h"
#include "town/delivery/PrefHandler.h"
#include "town/delivery/ReferenceManager.h"
#include "town/delivery/UserControlEventListner.h"

namespace mr {

namespace {

void show(const Ref<GameObject>& o, bool on) {
    if (o) o->setActive(on);
}

// Whole amounts print without a fraction: 250 gives "250", while 12.5 goes through %g and gives
// "12.5".
std::string decimal(float value) {
    if (std::fabs(value - std::round(value)) < 1e-4f)
        return std::to_string(static_cast<long long>(std::round(value)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

}  // namespace

void BuildingScript::onEnable() {
    // Each enable makes this the building that receives papers; Init limits the loading to the
    // first one.
    ReferenceManager::buildingScript = ref<BuildingScript>();
    if (!Init) firstActivation();
}

void BuildingScript::firstActivation() {
    Engine& e = engine();
    if (filler) filler->fillAmount = 0.0f;
    PrefHandler::BuildingName = gameObject().name();
    isLock = PrefHandler::IsBuildinglock(e);
    const float saved = PrefHandler::CashRemainingtoUnlocks(e);
    // A damaged save's remaining price is pulled into the price; below 0 it counts as not started.
    const float remaining =
        std::isfinite(saved) ? std::clamp(saved, 0.0f, std::max(0.0f, valueToUnlock)) : 0.0f;
    if (remaining != saved)
        MR_LOG_WARN("TOWN: saved remaining price %g of '%s' is outside 0..%g; it reads %g", saved,
                    gameObject().name().c_str(), valueToUnlock, remaining);
    // A saved 0 means no part payment is on record, so the full price is due. With a price of 300,
    // a saved 120 leaves 120 to pay and a saved 0 leaves 300.
    cashtoAdd = remaining != 0.0f ? remaining : valueToUnlock;
    if (cashText) cashText->text = decimal(cashtoAdd);
    // The fill is read while the keys are still this building's: the cascade below moves them on.
    const float fill = std::clamp(PrefHandler::BuildingFillAmount(e), 0.0f, 1.0f);
    Init = true;
    show(myCheakerPoint, isLock);
    if (filler) filler->fillAmount = fill;
    BuildingScript* next = nextBuilding.get();
    // A locked building ends the cascade: the one after it stays off until complete() opens it.
    if (isLock) {
        if (next) next->gameObject().setActive(false);
        show(PointToPlaceCash, true);
        return;
    }
    isCompleteProgress = false;
    show(PointToPlaceCash, false);
    show(panel, false);
    if (cashText) cashText->gameObject().setActive(false);
    show(myBuildingPrefab, true);
    if (myColl) myColl->setEnabled(false);
    // The next building loads in turn when enabled, so a run of paid buildings opens up to the
    // first locked one.
    if (next) next->gameObject().setActive(true);
}

void BuildingScript::MaterialObject(float cash) {
    // A paid building takes no more papers: a second completion would pay its bonus twice.
    if (!isLock) return;
    Engine& e = engine();
    ReferenceManager* hub = ReferenceManager::Instance;
    CashPlacer* printer = hub ? hub->cashPlacer.get() : nullptr;
    // With a price of 500 and a bill worth 20, step is 1 / 25 = 0.04, so 25 papers fill the bar.
    const float oneCash = printer ? static_cast<float>(printer->oneCashValue) : 0.0f;
    // One paper's share of the price, whatever the paper is worth; a bill of 0 fills nothing.
    const float step = oneCash <= 0.0f         ? 0.0f
                       : valueToUnlock <= 0.0f ? 1.0f
                                               : 1.0f / (valueToUnlock / oneCash);
    // The fill counts papers at the printer's bill value, not the cash passed in, so a bill
    // carrying extra credit still adds one step.
    if (filler) filler->fillAmount += step;
    if (SoundController::Instance)
        SoundController::Instance->PlaySound(SoundController::Instance->cashDropSound);
    // Another building's activation may have changed the name, so it is set again before the saves
    // below.
    PrefHandler::BuildingName = gameObject().name();
    if (cashtoAdd > 0.0f) {
        cashtoAdd -= cash;
        if (cashText) cashText->text = decimal(std::max(0.0f, cashtoAdd));
        PrefHandler::setCashRemainingtoUnlocks(e, cashtoAdd);
        if (cashtoAdd > 0.0f) {
            // The carrier's flag blocks further hand-overs until this fires, which spaces the
            // papers by the delay. The hub is looked up again then, as it may have changed
            // meanwhile.
            invoke("NextDelivery", deleyToSpendCoins, [] {
                if (ReferenceManager* h = ReferenceManager::Instance)
                    if (CashCollector* carrier = h->cashCollector.get()) carrier->isItrationStart = false;
            });
        } else {
            show(myCheakerPoint, false);
            if (myColl) myColl->setEnabled(false);
        }
    }
    // The saved fill is capped at 1, as the last step can take the sum past it.
    if (filler) PrefHandler::setBuildingFillAmount(e, std::min(1.0f, filler->fillAmount));
    // With a price of 0 the payment block above is skipped, and the first paper completes the
    // building.
    if (cashtoAdd > 0.0f) return;
    complete();
}

void BuildingScript::complete() {
    Engine& e = engine();
    ReferenceManager* hub = ReferenceManager::Instance;
    if (Controller::Instance) Controller::Instance->setIsMetaFisrtBuildDone(1);
    show(myBuildingPrefab, true);
    if (myColl) myColl->setEnabled(false);
    isCompleteProgress = true;
    isLock = false;
    PrefHandler::BuildingName = gameObject().name();
    PrefHandler::setIsBuildinglock(e, false);
    if (cashText) cashText->gameObject().setActive(false);
    show(panel, false);
    show(confettiI, true);

    // cashtoAdd is 0 or less here, so its negative is the overpayment: a bill of 50 against 30
    // left gives -20, a credit of 20. Total and lowest bill grow by the same amount, so the total
    // still balances when that bill is handed over.
    CashRemaining += -static_cast<int>(cashtoAdd);
    if (CashCollector* carrier = hub ? hub->cashCollector.get() : nullptr) {
        carrier->totalCash += CashRemaining;
        if (MoneyScript* lowest = carrier->lowestPaper())
            lowest->cashValue += static_cast<float>(CashRemaining);
    }
    show(myCheakerPoint, false);

    if (positionToLerp && hub && hub->positionLerper) {
        // The callback keeps its own reference to the target, and finds the hub and the glide only
        // when it runs.
        invoke("Glide", 3.0f, [target = positionToLerp] {
            if (ReferenceManager* h = ReferenceManager::Instance)
                if (PositionLerper* glide = h->positionLerper.get()) {
                    glide->positionToLerp = target;
                    glide->doLerp = true;
                }
        });
    }

    BuildingScript* next = nextBuilding.get();
    // Without a next building the work ends here, so the Cash bonus and the patch change below
    // depend on nextBuilding being set.
    if (!next) return;
    ReferenceManager::buildingScript = nextBuilding;
    PrefHandler::BuildingName = next->gameObject().name();
    // Written under the next building's name and before its activation, whose load then reads 0 as
    // not started and asks the full price.
    PrefHandler::setCashRemainingtoUnlocks(e, 0.0f);
    next->gameObject().setActive(true);
    show(next->panel, true);
    PrefHandler::setBuildingIndex(e, next->myBuildingIndex);
    if (Controller::Instance && hub)
        Controller::Instance->setCash(Controller::Instance->Cash() + hub->gemsFor(myBuildingIndex));
    UserControlEventListner* hud = hub ? hub->userScreen.get() : nullptr;
    if (hud) hud->UpdateCurrency();
    if (AudioSource* sound = next->buildingSound.get()) sound->play();
    if (CashCollector* carrier = hub ? hub->cashCollector.get() : nullptr) carrier->InvokeablDeley();
    if (hud) hud->HandleCountdownFinished();
    if (myColl) myColl->setEnabled(false);

    if (!isFinalBuilding) return;
    if (hud) hud->HideButton();
    // The building may be gone when the delay ends, so the callback holds a reference and tests
    // it.
    invoke("PatchShift", 2.0f, [self = ref<BuildingScript>()] {
        if (self) self->shiftPatch();
    });
}

void BuildingScript::shiftPatch() {
    ReferenceManager* hub = ReferenceManager::Instance;
    if (!hub) return;
    if (Meta_PatchShifter* shifter = hub->meta_PatchShifter.get()) shifter->OnPatchShift();
    if (CashCollector* carrier = hub->cashCollector.get()) {
        // Both flags hold back the drop sound in the carrier's handOver; clearing them lets it
        // play again.
        carrier->isDropLess900 = false;
        carrier->isEnter = false;
    }
}

}  // namespace mr
