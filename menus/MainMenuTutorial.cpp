/*
 * Walks the player through the steps of the level entry that matches the profile's position.
 * OnStart() picks the entry and schedules OnStep(), which arranges the menu for one step and hangs
 * a click trigger on its control. The click runs stepDone(), which removes the trigger, advances
 * stepIndex and schedules OnStep() again, until an index without a step ends the run. level points
 * into the levels vector, so that vector must not be changed while a tutorial runs.
 */
#include "menus/MainMenuTutorial.h"

#include "menus/TutorialStep.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "profile/Controller.h"
#include "profile/SaturatingAdd.h"

namespace mr {

namespace {
constexpr const char* kTutorialEnd = "TutorialEnd";
constexpr const char* kCustomIndex = "CustomIndex";

// A button on the object itself wins over one found among its children.
ui::Button* buttonOn(GameObject& root) {
    if (auto* b = root.getComponent<ui::Button>()) return b;
    return root.getComponentInChildren<ui::Button>(true);
}
}  // namespace

// Without a preferences store this reads false and the setter does nothing; GetIndex() likewise
// reads 0.
bool MainMenuTutorial::TutorialEnd() const {
    const PrefsStore* prefs = engine().system<PrefsStore>();
    return prefs && prefs->getInt(kTutorialEnd, 0) == 1;
}
void MainMenuTutorial::setTutorialEnd(bool value) {
    if (PrefsStore* prefs = engine().system<PrefsStore>()) prefs->setInt(kTutorialEnd, value ? 1 : 0);
}
int MainMenuTutorial::GetIndex() const {
    const PrefsStore* prefs = engine().system<PrefsStore>();
    return prefs ? prefs->getInt(kCustomIndex, 0) : 0;
}
void MainMenuTutorial::setGetIndex(int value) {
    if (PrefsStore* prefs = engine().system<PrefsStore>()) prefs->setInt(kCustomIndex, value);
}

void MainMenuTutorial::showBlockers(bool shown) {
    for (const Ref<GameObject>& b : {topBarBlocker, tabBlocker, panelBlocker})
        if (GameObject* o = b.get()) o->setActive(shown);
}

void MainMenuTutorial::OnStart() {
    level = nullptr;
    stepIndex = 0;
    Controller* profile = Controller::Instance;
    const int position = profile ? profile->Level() : 0;
    // The loop does not stop at a match, so with duplicate LevelIndex values the last entry wins.
    // Without a profile the position is 0.
    for (const Level& l : levels)
        if (l.LevelIndex == position) level = &l;
    if (level) {
        // Counted before the cash check below, which multiplies by it: with a RequiredPrice of
        // 500, the first start tops cash up to 500 and a second unfinished one to 1000. The count
        // is therefore at least 1 there when it can be stored, and both operations saturate
        // instead of overflowing.
        setGetIndex(SaturatingAdd(GetIndex(), 1));
        showBlockers(true);
        invoke("OnStep", 0.3f, [this] { OnStep(); });
        if (profile && profile->Cash() < level->RequiredPrice)
            profile->setCash(SaturatingMul(level->RequiredPrice, GetIndex()));
    } else if (!TutorialEnd()) {
        // Stored along with the event, so later starts find the flag set and do not send it again.
        setTutorialEnd(true);
        if (profile) profile->DesignEvent("Tutorial_End", true);
    }
}

void MainMenuTutorial::Stop() {
    // A step may still be waiting on its delay; left pending, it would run after the tutorial had
    // been stopped.
    cancelInvoke("OnStep");
    if (ui::EventTrigger* t = triggerDown.get()) engine().destroy(*t);
    triggerDown.reset();
    if (TutorialStep* step = current.get()) {
        if (GameObject* d = step->disableObject.get()) d->setActive(true);
        if (GameObject* h = step->hint.get()) h->setActive(false);
    }
    current.reset();
    level = nullptr;
    showBlockers(false);
    if (GameObject* i = indicator.get()) i->setActive(false);
}

void MainMenuTutorial::OnStep() {
    // The previous step's hidden object returns only now, so it stays hidden through the delay
    // between steps.
    if (TutorialStep* was = current.get())
        if (GameObject* d = was->disableObject.get()) d->setActive(true);
    current.reset();
    if (level && stepIndex >= 0 && static_cast<size_t>(stepIndex) < level->steps.size())
        current = level->steps[static_cast<size_t>(stepIndex)];
    TutorialStep* step = current.get();
    // Reached past the last step, or when the step's reference is empty. Resetting the count makes
    // the next tutorial's top-up start from a single price again.
    if (!step) {
        setGetIndex(0);
        showBlockers(false);
        if (GameObject* i = indicator.get()) i->setActive(false);
        return;
    }
    if (GameObject* b = topBarBlocker.get()) b->setAsLastSibling();
    GameObject* control = step->button.get();
    if (GameObject* b = panelBlocker.get()) {
        b->setActive(!step->singleBlocker);
        if (GameObject* p = step->panel.get()) {
            b->setParent(p, false);
            b->setAsLastSibling();
        }
    }
    // Sibling order decides what is drawn on top: the blocker goes last in the control's parent
    // and the control then goes after it, so the control's siblings are covered while it stays
    // clear.
    if (GameObject* b = tabBlocker.get(); b && control && control->parent()) {
        b->setParent(control->parent(), false);
        b->setAsLastSibling();
        control->parent()->setAsLastSibling();
        control->setAsLastSibling();
        control->setActive(true);
    }
    // A null target is passed on too, because AddEvent() must still drop the previous step's
    // trigger.
    ui::Button* target = control ? buttonOn(*control) : nullptr;
    AddEvent(target ? &target->gameObject() : nullptr, false);
    if (GameObject* d = step->disableObject.get()) d->setActive(false);
    if (GameObject* h = step->hint.get()) h->setActive(true);
    // Dragging is switched off so the list cannot carry the control away from its place during the
    // step; stepDone() switches it on again.
    if (step->IsScroller && control) {
        if (GameObject* p = control->parent(); p && p->parent()) p->parent()->setAsLastSibling();
        setScrollDragging(false);
    }
    // level is not null here, since a step is only taken from a level. Level 2 with a step named
    // "Shop" reports "2_Shop".
    if (Controller* profile = Controller::Instance)
        profile->TutorialEvent(std::to_string(level->LevelIndex) + "_" + step->Name);
}

void MainMenuTutorial::AddEvent(GameObject* target, bool free) {
    if (!free)
        if (ui::EventTrigger* old = triggerDown.get()) engine().destroy(*old);
    triggerDown.reset();
    if (!target) return;
    auto& trigger = target->addComponent<ui::EventTrigger>();
    // The trigger sits beside the button's own click handling, so the tap performs the control's
    // normal action and also moves the tutorial on.
    trigger.addListener(ui::EventTriggerType::PointerClick, [this](const ui::PointerEvent&) { stepDone(); });
    triggerDown = refOf(&trigger);
    GameObject* i = indicator.get();
    if (!i) return;
    i->setActive(true);
    i->setParent(target, false);
    // Local position 0 and anchors over the whole target with no offsets: it covers the target.
    if (auto* rt = i->getComponent<ui::RectTransform>()) {
        rt->pivot = glm::vec2(0.5f);
        rt->stretch();
    }
    i->setAsLastSibling();
    auto* image = i->getComponentInChildren<ui::Image>(true);
    // Borrowing the target's sprite gives the indicator the same outline as the control it covers.
    if (auto* own = target->getComponent<ui::Image>(); image && own) image->sprite = own->sprite;
}

// Finds the scroll area through current, so it has to be called while current is still the step
// concerned.
void MainMenuTutorial::setScrollDragging(bool allowed) {
    TutorialStep* step = current.get();
    GameObject* control = step ? step->button.get() : nullptr;
    if (!control) return;
    if (auto* scroll = control->getComponentInParent<ui::ScrollRect>()) scroll->setEnabled(allowed);
}

void MainMenuTutorial::stepDone() {
    TutorialStep* step = current.get();
    if (step && step->IsScroller) setScrollDragging(true);
    if (GameObject* i = indicator.get()) i->setActive(false);
    // With the trigger gone, further taps during the delay cannot advance stepIndex a second time.
    if (ui::EventTrigger* t = triggerDown.get()) engine().destroy(*t);
    triggerDown.reset();
    stepIndex += 1;
    // The short default applies when the step object no longer exists.
    const float delay = step ? step->nextStepTime : 0.3f;
    invoke("OnStep", delay, [this] { OnStep(); });
    if (step)
        if (GameObject* h = step->hint.get()) h->setActive(false);
}

}  // namespace mr
