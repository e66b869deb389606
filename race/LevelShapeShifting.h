#pragma once
// A level definition: the shapes its three buttons offer, its texts and rewards, its start point.
// Its object carries the level's track; exactly one is active per race.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "race/Shapes.h"

namespace mr {

class ShapeShiftButtons;

class LevelShapeShifting : public Component {
public:
    Ref<ShapeShiftButtons> shapeShiftButtons;
    Shapes Shape1Index = Shapes::Human;
    Shapes Shape2Index = Shapes::None;
    Shapes Shape3Index = Shapes::None;
    std::string Title;
    std::string Description;
    int LevelXp = 50;
    // Only shown in the intro; the results screen pays the place reward (MissionEnd::PlaceReward).
    int CashReward = 100;
    int LevelTime = 0;  // seconds; carried for the results screen, not read by the race flow
    Ref<GameObject> playerPosition;
    Ref<GameObject> focusTarget;  // never authored; the intro falls back to playerPosition

    // Copies the offered shapes into the buttons.
    void onEnable() override;
};

}  // namespace mr
