/*
 * Routes the race's requests either to the profile or to the standalone values. The choice is made
 * anew on each call through profileOf, so a profile that appears or goes away mid-run takes effect
 * at the next call, and values are not carried across.
 */
#include "race/RaceServices.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "profile/Controller.h"
#include "profile/SaturatingAdd.h"

namespace mr {

namespace {
// Instance is one static pointer, so it may belong to another engine or to an object already
// destroyed; either case counts as no profile.
Controller* profileOf(Engine& engine) {
    Controller* c = Controller::Instance;
    return (c && &c->engine() == &engine && !c->isDestroyed()) ? c : nullptr;
}
}  // namespace

RaceServices& RaceServices::of(Engine& engine) {
    if (auto* s = engine.system<RaceServices>()) return *s;
    return engine.addSystem<RaceServices>(engine);
}

int RaceServices::SelectedLevel() const {
    if (Controller* c = profileOf(engine_)) return c->SelectedLevel();
    return standalone.selectedLevel;
}

int RaceServices::SelectedMode() const {
    if (Controller* c = profileOf(engine_)) return c->SelectedMode;
    return standalone.selectedMode;
}

int RaceServices::Gold() const {
    if (Controller* c = profileOf(engine_)) return c->Gold();
    return standalone.gold;
}

void RaceServices::AddGold(int amount) {
    if (Controller* c = profileOf(engine_))
        c->setGold(SaturatingAdd(c->Gold(), amount));
    else
        standalone.gold = SaturatingAdd(standalone.gold, amount);
}

void RaceServices::RewardedVideo(std::function<void(bool)> callback, const std::string& placement) {
    // Recorded before the request is routed, so a request that no ad service takes still counts.
    lastPlacement = placement;
    ++rewardedRequests;
    if (Controller* c = profileOf(engine_)) {
        c->RewardedVideo(std::move(callback), placement);
    } else if (standalone.rewardedVideo) {
        standalone.rewardedVideo(std::move(callback), placement);
    } else {
        MR_LOG_INFO("RACE: no ad service for rewarded placement '%s'; nothing is granted", placement.c_str());
    }
}

void RaceServices::CustomEvent(int progressionID) {
    if (Controller* c = profileOf(engine_))
        c->CustomEvent(progressionID);
    else
        standalone.events.push_back("Progression_" + std::to_string(progressionID));
}

// Without a profile only the message is kept; pass is dropped.
void RaceServices::DesignEvent(const std::string& message, bool pass) {
    if (Controller* c = profileOf(engine_))
        c->DesignEvent(message, pass);
    else
        standalone.events.push_back(message);
}

bool isBonusLevelIndex(int selectedLevel, int bonusAfterLevel) {
    const int b = bonusAfterLevel + 1;
    if (b <= 0) return false;  // a nonsense remote value means no bonus levels
    // With bonusAfterLevel 4, b is 5, so positions 4, 9 and 14 are bonus levels. The check above
    // also prevents a division by zero at -1.
    return (selectedLevel + 1) % b == 0;
}

}  // namespace mr
