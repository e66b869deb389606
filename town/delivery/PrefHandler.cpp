/*
 * Keeps the building chain's progress in the preference store, which is looked up again on every
 * call. Three values are kept per building, under keys ending in BuildingName, so that name must
 * be set before they are read or written. The chain index and the patch count use fixed keys and
 * ignore it. Without a store, reads give their defaults and writes are dropped, with an error
 * logged each time.
 */
#include "town/delivery/PrefHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"

namespace mr {

namespace {

PrefsStore* store(Engine& engine) {
    PrefsStore* s = engine.system<PrefsStore>();
    if (!s) MR_LOG_ERROR("TOWN: no preference store; the building chain is not saved");
    return s;
}

}  // namespace

float PrefHandler::BuildingFillAmount(Engine& engine) {
    PrefsStore* s = store(engine);
    return s ? s->getFloat("Building_" + BuildingName, 0.0f) : 0.0f;
}

void PrefHandler::setBuildingFillAmount(Engine& engine, float value) {
    if (PrefsStore* s = store(engine)) s->setFloat("Building_" + BuildingName, value);
}

float PrefHandler::CashRemainingtoUnlocks(Engine& engine) {
    PrefsStore* s = store(engine);
    return s ? s->getFloat("BuildingRemaining_" + BuildingName, 0.0f) : 0.0f;
}

void PrefHandler::setCashRemainingtoUnlocks(Engine& engine, float value) {
    if (PrefsStore* s = store(engine)) s->setFloat("BuildingRemaining_" + BuildingName, value);
}

bool PrefHandler::IsBuildinglock(Engine& engine) {
    PrefsStore* s = store(engine);
    // A key never written reads 0, so a new building starts locked; so does every building when
    // there is no store.
    return !s || s->getInt("Building_Lock" + BuildingName, 0) == 0;
}

void PrefHandler::setIsBuildinglock(Engine& engine, bool locked) {
    if (PrefsStore* s = store(engine)) s->setInt("Building_Lock" + BuildingName, locked ? 0 : 1);
}

int PrefHandler::BuildingIndex(Engine& engine) {
    PrefsStore* s = store(engine);
    return s ? s->getInt("Building_Index", 0) : 0;
}

void PrefHandler::setBuildingIndex(Engine& engine, int value) {
    if (PrefsStore* s = store(engine)) s->setInt("Building_Index", value);
}

int PrefHandler::PatchCompleted(Engine& engine) {
    PrefsStore* s = store(engine);
    // The default is -1 rather than 0, so that a saved 0 stays distinct from no patch change yet.
    return s ? s->getInt("Patch", -1) : -1;
}

void PrefHandler::setPatchCompleted(Engine& engine, int value) {
    if (PrefsStore* s = store(engine)) s->setInt("Patch", value);
}

}  // namespace mr
