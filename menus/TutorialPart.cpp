/*
 * Runs short tutorial sequences that highlight a control by matching object names. start launches
 * a routine, which shows the start indicator, waits a second and then calls SetEffect as it
 * reports named events to the controller.
 */
#include "menus/TutorialPart.h"

#include "profile/Controller.h"

namespace mr {

namespace {
// An empty reference yields an empty name instead of being dereferenced.
std::string nameOf(const Ref<GameObject>& o) {
    return o ? o->name() : std::string();
}
void showWhen(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.get()) g->setActive(shown);
}
}  // namespace

// Not virtual itself, but it calls the virtual setEffects, so a TutorialPart2 also updates its
// extra effects.
void TutorialPart1::SetEffect(const std::string& value) {
    setEffects(value);
}

// Hides as well as shows: passing Aim's name turns on Aim and ZoomButtonEffect and turns off
// controls with other names.
void TutorialPart1::setEffects(const std::string& value) {
    for (const Ref<GameObject>* c :
         {&Aim, &fireButton, &pauseButton, &LeftButton, &RightButton, &InfraredButton, &touch})
        showWhen(*c, nameOf(*c) == value);
    showWhen(fireButtonEffect, nameOf(fireButton) == value);
    showWhen(ZoomButtonEffect, nameOf(Aim) == value);
}

void TutorialPart1::tutorialEvent(const std::string& name) {
    if (Controller* c = Controller::Instance) c->TutorialEvent(name);
}

void TutorialPart1::start() {
    Controller* c = Controller::Instance;
    if (c && c->Level() <= 1) startRoutine(sequence());
}

Routine TutorialPart1::sequence() {
    showWhen(startIndicator, true);
    tutorialEvent("0_Intro");
    co_await wait(1.0f);
    SetEffect(nameOf(Aim));
    tutorialEvent("0_AIM");
    tutorialEvent("0_Fire");
    SetEffect(nameOf(fireButton));
}

// The base call handles the shared controls; these two effects exist in this class alone.
void TutorialPart2::setEffects(const std::string& value) {
    TutorialPart1::setEffects(value);
    showWhen(InfraredEffect, nameOf(InfraredButton) == value);
    showWhen(touchEffect, nameOf(touch) == value);
}

void TutorialPart2::start() {
    startRoutine(sequence2());
}

Routine TutorialPart2::sequence2() {
    showWhen(startIndicator, true);
    tutorialEvent("1_Intro");
    co_await wait(1.0f);
    SetEffect(nameOf(Aim));
    tutorialEvent("1_AIM");
    SetEffect(nameOf(InfraredButton));
    tutorialEvent("1_Infrared");
    tutorialEvent("1_ZOOM");
    tutorialEvent("1_Fire");
}

}  // namespace mr
