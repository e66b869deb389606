/*
 * Gives an automation driver two commands for the town: one reports its state as JSON, the other
 * walks the player with simulated touch input. The report is read from the live scene objects, so
 * a reply shows what the town holds at that moment. A joystick request presses, drags, holds and
 * releases while stepping frames, then answers with the same report. While the delivery layout is
 * loaded, both commands hand over to the delivery functions instead.
 */
#include <cmath>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Text.h"
#include "profile/Controller.h"
#include "town/BuildingMaker.h"
#include "town/BuildingWorker.h"
#include "town/Customer.h"
#include "town/LevelManager.h"
#include "town/Player.h"
#include "town/TownScene.h"
#include "town/delivery/DeliveryAutomation.h"

namespace mr {

namespace {

nlohmann::json vec(glm::vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// There is no default case: a value outside the enumerators falls out of the switch to "?", so the
// report still carries a string.
const char* stateName(LevelStateEnum s) {
    switch (s) {
        case LevelStateEnum::WaitingTap:
            return "WaitingTap";
        case LevelStateEnum::Settings:
            return "Settings";
        case LevelStateEnum::Shop:
            return "Shop";
        case LevelStateEnum::Ingame:
            return "Ingame";
        case LevelStateEnum::Lost:
            return "Lost";
        case LevelStateEnum::Won:
            return "Won";
    }
    return "?";
}

// The searches pass true to include inactive objects, so a switched-off level manager or an
// unfinished building is still reported, with inputActive or shown as false.
nlohmann::json townState(Engine& engine) {
    if (deliveryLoaded()) return deliveryState(engine);
    LevelManager* lm = engine.findObjectOfType<LevelManager>(true);
    Player* player = Player::Instance;
    if (!lm || !player) throw AutomationError("the town is not loaded (load \"Meta\" first)");
    nlohmann::json out = {{"ok", true}};
    out["levelState"] = stateName(lm->_levelState);
    out["inputActive"] = lm->gameObject().activeInHierarchy();
    out["coins"] = lm->Coins();
    // Without a Controller the level manager's coins stand in, so both fields then hold the same
    // number.
    out["Gold"] = Controller::Instance ? Controller::Instance->Gold() : lm->Coins();
    out["coinsText"] = lm->_coinsText ? lm->_coinsText->text : "";
    const glm::vec3 velocity = player->_ridigbody ? player->_ridigbody->velocity() : glm::vec3(0.0f);
    out["player"] = {{"position", vec(player->transform().position())},
                     {"island", player->CurrentIsland},
                     {"moveSpeed", player->_moveSpeed},
                     {"speed", glm::length(velocity)},
                     {"state", player->_state == Player::PlayerState::Moving ? "Moving" : "Idle"},
                     {"collecting", player->_collectCash}};
    out["boost"] = {{"SpeedTimer", player->SpeedTimer},
                    {"Timertxt", player->Timertxt ? player->Timertxt->text : ""},
                    {"shown", player->Timer && player->Timer->activeSelf()},
                    {"skateboard", player->SkateBoard && player->SkateBoard->activeSelf()},
                    {"shoes", player->shoes[0] && player->shoes[0]->activeSelf()}};
    // The size test comes first because the next terms index element 0; any joystick without
    // exactly two entries reads as not shown.
    out["joystick"] = {{"radius", lm->_joystick ? lm->_joystick->_radius : 0.0f},
                       {"shown", lm->_joystick && lm->_joystick->_joystick.size() == 2 &&
                                     lm->_joystick->_joystick[0] && lm->_joystick->_joystick[0]->enabled()}};
    out["firstVisitDialogue"] = player->StartDialougePanel && player->StartDialougePanel->activeSelf();
    nlohmann::json pads = nlohmann::json::array();
    for (BuildingMaker* m : engine.findObjectsOfType<BuildingMaker>(true))
        pads.push_back({{"index", m->index},
                        {"island", m->IslandIndex},
                        {"spent", m->Spent},
                        {"price", m->Price},
                        {"finished", m->finished()},
                        {"spending", m->spending},
                        {"label", m->AmountFilled ? m->AmountFilled->text : ""},
                        {"percent", m->FilledPercentage ? m->FilledPercentage->text : ""},
                        {"position", vec(m->transform().position())}});
    out["pads"] = pads;
    nlohmann::json buildings = nlohmann::json::array();
    for (BuildingWorker* w : engine.findObjectsOfType<BuildingWorker>(true)) {
        int called = 0;
        // Empty references are skipped for this count, while "customers" below is the plain length
        // of the list.
        for (auto& c : w->People)
            if (c && c->IsCalledTowardsBuilding) ++called;
        buildings.push_back({{"index", w->index},
                             {"shown", w->gameObject().activeInHierarchy()},
                             {"store", w->CashBuildingHolds},
                             {"stack", w->piecesShown()},
                             {"customers", w->People.size()},
                             {"called", called},
                             {"cashBlock", vec(w->gameObject().find("CashBlock")
                                                   ? w->gameObject().find("CashBlock")->transform().position()
                                                   : w->transform().position())}});
    }
    out["buildings"] = buildings;
    return out;
}

}  // namespace

// The handlers keep references to the engine and the driver, so both must outlive the registered
// commands.
void installTownAutomation(Engine& engine, AutomationDriver& driver) {
    driver.addCommand("town", [&engine](const nlohmann::json&) { return townState(engine); });
    driver.addCommand("joystick", [&engine, &driver](const nlohmann::json& request) {
        LevelManager* lm = engine.findObjectOfType<LevelManager>(true);
        // The delivery layout needs no level manager, so the lookup may come back null here as
        // long as that layout is loaded.
        if (!deliveryLoaded() && (!lm || !lm->_joystick))
            throw AutomationError("the town is not loaded (load \"Meta\" first)");
        // All three fields are checked before any input is sent. A request with x and y but no
        // seconds stops here with an error naming 'seconds', and the player does not move.
        for (const char* field : {"x", "y", "seconds"})
            if (!request.contains(field) || !request[field].is_number())
                throw AutomationError(
                    std::string("joystick needs numbers x, y (deflection, -1..1) and seconds; '") + field +
                    "' is missing");
        const float x = request["x"].get<float>(), y = request["y"].get<float>();
        const float seconds = request["seconds"].get<float>();
        // The finite tests are needed beside the range: a NaN compares false with both bounds and
        // would otherwise reach the frame count.
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(seconds) || seconds < 0.0f ||
            seconds > 600.0f)
            throw AutomationError("joystick wants finite x, y and seconds between 0 and 600");
        if (deliveryLoaded()) {
            holdDeliveryStick(engine, driver, x, y, seconds);
            return townState(engine);
        }
        // A finger goes down on open ground, drags by the deflection and holds there.
        const Screen& screen = engine.screen();
        const glm::vec2 start(0.5f * static_cast<float>(screen.width),
                              0.3f * static_cast<float>(screen.height));
        Input& input = engine.input();
        input.pointerDown(0, start);
        // One frame passes between press and drag so that they are handled as separate events.
        driver.stepFrames(1);
        // The deflection is scaled by the joystick's own radius, so x = 1 drags the finger one
        // full radius sideways.
        const float radius = lm->_joystick->_radius;
        input.pointerMove(0, start + glm::vec2(x, y) * radius);
        // The hold is turned into whole frames: at 1/60 s per frame, 0.5 s becomes 30. The minimum
        // of one lets the drag take effect even when seconds is 0.
        driver.stepFrames(std::max(1, static_cast<int>(std::lround(seconds / driver.frameSeconds()))));
        input.pointerUp(0, start + glm::vec2(x, y) * radius);
        // The release gets a frame of its own before the report is taken.
        driver.stepFrames(1);
        return townState(engine);
    });
}

}  // namespace mr
