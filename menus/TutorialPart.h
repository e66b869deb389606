#pragma once
// Timed highlight sequences over in-race controls, selected by object name: SetEffect(value) shows
// each control whose name is value and each effect whose control is named value. This game's race
// has no such controls; the components are kept for a race scene that does.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace mr {

class TutorialPart1 : public Component {
public:
    Ref<GameObject> startIndicator, Aim, ZoomButtonEffect, zoomSliderEffect, fireButton, fireButtonEffect,
        pauseButton, LeftButton, RightButton, InfraredButton, touch;

    void SetEffect(const std::string& value);
    void start() override;

protected:
    virtual void setEffects(const std::string& value);
    void tutorialEvent(const std::string& name);

private:
    Routine sequence();
};

class TutorialPart2 : public TutorialPart1 {
public:
    Ref<GameObject> InfraredEffect, touchEffect;
    void start() override;

protected:
    void setEffects(const std::string& value) override;

private:
    Routine sequence2();
};

}  // namespace mr
