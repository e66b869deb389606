#pragma once
// What the results screen's panels are built with: the engine and the MissionEnd every control
// calls into (skipped once it is gone). Each panel has a file of its own.

#include <functional>

#include "flow/MissionEnd.h"
#include "platform/core/Engine.h"

namespace mr {

struct ResultsBuild {
    Engine& engine;
    MissionEnd& end;
    Ref<MissionEnd> self;

    std::function<void()> call(void (MissionEnd::*op)()) {
        return [s = self, op] {
            if (MissionEnd* m = s.get()) (m->*op)();
        };
    }
    std::function<void()> call(void (MissionEnd::*op)(bool), bool arg) {
        return [s = self, op, arg] {
            if (MissionEnd* m = s.get()) (m->*op)(arg);
        };
    }
};

// "progressionObj": the new-weapon bar after a win, with continue, claim (an ad) and no thanks.
void buildProgressionPanel(GameObject& root, ResultsBuild& b);
// "winObject": the headline, place badge and reward, the needle bar, the ad-doubled claim.
void buildWinPanel(GameObject& panels, ResultsBuild& b);
// "loseObject": the headline, the tip, skip level (an ad), retry and home.
void buildLosePanel(GameObject& panels, ResultsBuild& b);

}  // namespace mr
