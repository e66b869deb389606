/*
 * Lets automation observe and steer the district. deliveryState gathers the hub's components, the
 * building chain and the traffic into one JSON object, leaving out or defaulting what is absent.
 * holdDeliveryStick sends pointer events to the on-screen stick and steps frames between them, so
 * movement passes through the same input path as a finger. Callers check deliveryLoaded first,
 * because deliveryState uses the hub without a test.
 */
#include "town/delivery/DeliveryAutomation.h"

#include <cmath>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VirtualJoystick.h"
#include "profile/Controller.h"
#include "town/delivery/ArrowController.h"
#include "town/delivery/BuildingManager.h"
#include "town/delivery/BuildingScript.h"
#include "town/delivery/CameraPositionLerping.h"
#include "town/delivery/CashCollector.h"
#include "town/delivery/CashPlacer.h"
#include "town/delivery/ListMovement.h"
#include "town/delivery/MetaCameraFollow.h"
#include "town/delivery/Meta_PatchShifter.h"
#include "town/delivery/PositionLerper.h"
#include "town/delivery/PrefHandler.h"
#include "town/delivery/ReferenceManager.h"
#include "town/delivery/UserControlEventListner.h"

namespace mr {

namespace {

nlohmann::json vec(glm::vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// Missing parts give neutral values: fill 0, an empty label, and the site's own position for
// standAt. Whether a building is finished is read from its finished model being active, not from
// the remaining price.
nlohmann::json building(const BuildingScript& b) {
    return {{"name", b.gameObject().name()},
            {"index", b.myBuildingIndex},
            {"shown", b.gameObject().activeInHierarchy()},
            {"price", b.valueToUnlock},
            {"remaining", b.cashtoAdd},
            {"fill", b.filler ? b.filler->fillAmount : 0.0f},
            {"locked", b.isLock},
            {"finished", b.myBuildingPrefab && b.myBuildingPrefab->activeSelf()},
            {"final", b.isFinalBuilding},
            {"label", b.cashText ? b.cashText->text : ""},
            {"position", vec(b.transform().position())},
            {"standAt", vec(b.PointToPlaceCash ? b.PointToPlaceCash->transform().position()
                                               : b.transform().position())}};
}

}  // namespace

bool deliveryLoaded() {
    return ReferenceManager::Instance != nullptr;
}

// Needs a loaded district: the hub is dereferenced at once.
nlohmann::json deliveryState(Engine& engine) {
    ReferenceManager& hub = *ReferenceManager::Instance;
    nlohmann::json out = {{"ok", true}, {"district", "delivery"}};
    out["Gold"] = Controller::Instance ? Controller::Instance->Gold() : 0;
    out["Cash"] = Controller::Instance ? Controller::Instance->Cash() : 0;
    if (CashPlacer* p = hub.cashPlacer.get()) {
        // Bills are counted as children of the tray, where printOne creates them. Without a tray
        // the count is 0 and the printer's position stands in.
        const GameObject* tray = p->popUpPoint.get();
        out["printer"] = {{"IsPrinting", p->IsPrinting},
                          {"CountPaper", p->CountPaper},
                          {"loopCounter", p->loopCounter},
                          {"cashToInstantiate", p->cashToInstantiate},
                          {"cashInstentiated", p->cashInstentiated},
                          {"oneCashValue", p->oneCashValue},
                          {"position", vec(p->transform().position())},
                          {"label", p->cashInContainer ? p->cashInContainer->text : ""}};
        out["container"] = {
            {"bills", tray ? tray->childCount() : 0},
            {"position", vec(tray ? tray->transform().position() : p->transform().position())}};
    }
    if (CashCollector* c = hub.cashCollector.get()) {
        // Indexing creates the container object if the printer block above was skipped, so it may
        // hold cashValue alone.
        out["container"]["cashValue"] = c->cashValue;
        out["carried"] = {{"totalCash", c->totalCash},
                          {"bills", c->carried()},
                          {"tCash", c->tCash ? c->tCash->text : ""},
                          {"isItrationStart", c->isItrationStart},
                          {"isDropLess900", c->isDropLess900},
                          {"isEnter", c->isEnter}};
    }
    if (GameObject* player = hub.playerReference.get())
        out["player"] = {{"position", vec(player->transform().position())},
                         {"shown", player->activeInHierarchy()},
                         {"gliding", hub.positionLerper && hub.positionLerper->doLerp}};
    // The key is left out when no building is current, so a reader has to test for it.
    if (BuildingScript* current = ReferenceManager::buildingScript.get()) out["current"] = building(*current);
    nlohmann::json chain = nlohmann::json::array();
    // Dead references are skipped, so a position in this array can differ from the chain's; the
    // index field identifies the building.
    if (BuildingManager* m = hub.buildingManager.get())
        for (auto& b : m->buildingManagers)
            if (b) chain.push_back(building(*b));
    out["chain"] = chain;
    out["Building_Index"] = PrefHandler::BuildingIndex(engine);
    out["patch"] = PrefHandler::PatchCompleted(engine);
    if (ArrowController* a = hub.arrowController.get())
        out["arrow"] = {{"target", a->target ? a->target->name() : ""},
                        {"position", vec(a->transform().position())}};
    out["camera"] = {{"following", hub.playerCamera && hub.playerCamera->gameObject().activeInHierarchy()},
                     {"rig", hub.actionCamLerp && hub.actionCamLerp->gameObject().activeInHierarchy()}};
    if (UserControlEventListner* hud = hub.userScreen.get())
        out["hud"] = {{"currentTime", hud->currentTime},
                      {"isCountingDown", hud->isCountingDown},
                      {"runButton", hud->runButton && hud->runButton->activeSelf()},
                      {"GemText", hud->GemText ? hud->GemText->text : ""}};
    nlohmann::json traffic = nlohmann::json::array();
    for (ListMovement* m : engine.findObjectsOfType<ListMovement>(true))
        traffic.push_back({{"name", m->gameObject().name()},
                           {"active", m->isActive},
                           {"moving", m->isMoving},
                           {"position", vec(m->transform().position())},
                           {"visits", m->visits()}});
    out["traffic"] = traffic;
    return out;
}

// x and y are fractions of the stick's radius: (1, 0) is a full push along x and (0.5, 0) half of
// one. Throws AutomationError when the stick cannot be found or does not take the press.
void holdDeliveryStick(Engine& engine, AutomationDriver& driver, float x, float y, float seconds) {
    ui::VirtualJoystick* stick = engine.findObjectOfType<ui::VirtualJoystick>();
    auto* rt = stick ? stick->getComponent<ui::RectTransform>() : nullptr;
    if (!rt) throw AutomationError("the delivery district has no on-screen stick");
    ui::UiSystem::of(engine).layout();  // headless runs lay the screen out only on demand
    const glm::vec2 centre = rt->worldRect().center();
    const glm::vec2 to = centre + glm::vec2(x, y) * stick->radiusPixels();
    Input& input = engine.input();
    input.pointerDown(0, centre);
    // The press needs a frame to reach the stick before held() can tell whether it was taken.
    driver.stepFrames(1);
    if (!stick->held()) {
        // Lifts the pointer before throwing, so the failed command leaves no finger down for the
        // next one.
        input.pointerUp(0, centre);
        driver.stepFrames(1);
        throw AutomationError("the on-screen stick is covered or hidden; nothing was held");
    }
    // Two moves: past the drag threshold first, then to the held point.
    input.pointerMove(0, glm::mix(centre, to, 0.5f));
    driver.stepFrames(1);
    input.pointerMove(0, to);
    // One frame of the hold was already spent at the halfway point. For 0.5 seconds at 1/60 a
    // frame, 30 frames less 1 leaves 29. At least one frame is run, so a very short hold still
    // reaches the full position.
    driver.stepFrames(std::max(1, static_cast<int>(std::lround(seconds / driver.frameSeconds())) - 1));
    input.pointerUp(0, to);
    // Gives the release a frame to be handled before the command returns.
    driver.stepFrames(1);
}

}  // namespace mr
