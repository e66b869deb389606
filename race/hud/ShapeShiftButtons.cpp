/*
 * Runs the shape buttons from the opening spin to the taps during the race. onEnable picks the
 * rivals' names and starts openingAnimation, which lands the buttons one after another and writes
 * each shape into the racers' own lists. finishAnimation then lets the racers go.
 * IsAnimationPlaying links the two phases: while it is true, onClickShape ignores taps and number
 * keys alike.
 */
#include "race/hud/ShapeShiftButtons.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "race/AIController.h"
#include "race/PlayerController.h"
#include "sound/SoundController.h"
#include "sound/VibrationController.h"
#include "ui/Press.h"

namespace mr {

std::vector<std::string> ShapeShiftButtons::builtInAiNames() {
    return {"Zephyr",  "Seraphina", "Orion",    "Lumielle", "Xander",  "Azura", "Kieran",   "Elowen",
            "Phoenix", "Isolde",    "Thaddeus", "Ophelia",  "Magnus",  "Rowan", "Aria",     "Lucius",
            "Selene",  "Draven",    "Lyra",     "Zephyra",  "Finnian", "Seren", "Octavian", "Elara",
            "Valeria", "Oberon",    "Soraya",   "Caspian",  "Elysia",  "Leif"};
}

// Changes only the controls; the buttons stay visible and keep their selection mark.
void ShapeShiftButtons::SetButtonsInteractable(bool on) {
    for (auto& b : BgImages) {
        if (!b) continue;
        b->interactable = on;
    }
}

void ShapeShiftButtons::onEnable() {
    // Enabling again restarts the spin, so an earlier one is stopped first; otherwise two routines
    // would write the same icons and lists.
    if (animation_) stopRoutine(animation_);
    // With an empty list there is no valid index to draw, so the labels keep their present text.
    if (!aiNames.empty()) {
        Random& rng = engine().random();
        const int n = static_cast<int>(aiNames.size());
        // Each rival's name is its own draw: two racers may share one.
        const std::string red = aiNames[rng.range(0, n)];
        const std::string green = aiNames[rng.range(0, n)];
        const std::string blue = aiNames[rng.range(0, n)];
        for (auto [labels, name] :
             {std::pair{&_aiRedTexts, &red}, {&_aiGreenTexts, &green}, {&_aiBlueTexts, &blue}})
            for (auto& label : *labels)
                if (label) label->text = *name;
    }
    // Raised before the routine starts, so that no tap is accepted ahead of its first step.
    IsAnimationPlaying = true;
    animation_ = startRoutine(openingAnimation());
}

void ShapeShiftButtons::update() {
    const Input& input = engine().input();
    const Key keys[] = {Key::Num1, Key::Num2, Key::Num3};
    for (int slot = 0; slot < 3; ++slot) {
        if (!input.getKeyDown(keys[slot])) continue;
        // Only what a finger could press: a shown, interactable button that nothing covers.
        if (slot >= static_cast<int>(BgImages.size()) || !BgImages[slot]) continue;
        if (isCovered(BgImages[slot]->gameObject())) continue;
        press(*BgImages[slot]);
    }
}

// Casts a ray at the button's centre and looks at what it hits. Nothing hit, or something
// belonging to the button such as its icon, counts as free. Layout runs first so the ray is tested
// against current positions.
bool ShapeShiftButtons::isCovered(GameObject& button) {
    auto* rect = button.getComponent<ui::RectTransform>();
    if (!rect || !rect->canvas()) return false;  // not laid out on a screen: nothing can cover it
    ui::UiSystem& ui = ui::UiSystem::of(engine());
    ui.layout();
    GameObject* hit = ui.raycast(rect->localToScreen(rect->rect().center()));
    return hit && !hit->isChildOf(button);
}

GameObject* ShapeShiftButtons::buttonObject(int slot) const {
    if (slot >= static_cast<int>(TargetImages.size()) || !TargetImages[slot]) return nullptr;
    return TargetImages[slot]->gameObject().parent();
}

void ShapeShiftButtons::showButton(int slot, bool on) {
    if (GameObject* b = buttonObject(slot)) b->setActive(on);
}

// A shape without a sprite, such as 100 for no shape, clears the icons instead of reading past the
// list.
void ShapeShiftButtons::setIcons(std::initializer_list<int> entries, int shape) {
    Sprite sprite =
        (shape >= 0 && shape < static_cast<int>(shapesSprites.size())) ? shapesSprites[shape] : nullptr;
    for (int e : entries)
        if (e < static_cast<int>(TargetImages.size()) && TargetImages[e]) TargetImages[e]->sprite = sprite;
}

// The pointers lead into the racers' own vectors, so writing through them changes what the racers
// use. Collect them afresh for each use and do not store them; absent racers are left out.
std::vector<std::vector<int>*> ShapeShiftButtons::racerLists() const {
    std::vector<std::vector<int>*> out;
    if (PlayerController* p = _playerController.get()) out.push_back(&p->indexesToSwitch);
    for (AIController* ai : {_AiBlueController.get(), _AiGreenController.get(), _AiRedController.get()})
        if (ai) out.push_back(&ai->indexesToSwitch);
    return out;
}

// Entries slot and slot + 3 are the two icons of one button: slot 1 sets entries 1 and 4. A list
// too short for the slot is left unchanged, so openingAnimation must size the lists beforehand.
void ShapeShiftButtons::setSlot(int slot, int shape) {
    setIcons({slot, slot + 3}, shape);
    for (std::vector<int>* list : racerLists())
        if (slot < static_cast<int>(list->size())) (*list)[slot] = shape;
}

Routine ShapeShiftButtons::openingAnimation() {
    AS = refOf(gameObject().getComponent<AudioSource>());
    if (AS && !AS->isPlaying()) AS->play();
    // Counts the shapes from the first unused index: 100 in the second gives 1, 100 only in the
    // third gives 2, otherwise 3. With one shape there is nothing to choose and the buttons are
    // hidden.
    const int shapes = Shape2Index == 100 ? 1 : (Shape3Index == 100 ? 2 : 3);
    for (int slot = 0; slot < 3; ++slot) showButton(slot, shapes > 1);
    // Gives each list its final length, with 0 as a placeholder until setSlot fills in the real
    // shape.
    for (std::vector<int>* list : racerLists()) list->assign(shapes, 0);
    const int n = static_cast<int>(shapesSprites.size());

    // All three buttons spin together first, and each later spin leaves out those that have
    // landed. With 12 sprites and 0.06 seconds a step, one spin takes about 0.72 seconds.
    for (int i = 0; i < n; ++i) {
        setIcons({0, 3, 1, 4, 2, 5}, i);
        co_await wait(sec);
    }
    setSlot(0, Shape1Index);

    if (shapes == 1) {
        showButton(0, false);
        showButton(1, false);
        // Must be cleared before the call below, since onClickShape returns at once while it is
        // set.
        IsAnimationPlaying = false;
        OnClickShape1();  // the level's only shape is taken at once
    } else {
        for (int i = 0; i < n; ++i) {
            setIcons({1, 4, 2, 5}, i);
            co_await wait(sec);
        }
        setSlot(1, Shape2Index);
    }

    if (Shape3Index == 100) {
        showButton(2, false);
    } else {
        for (int i = 0; i < n; ++i) {
            setIcons({2, 5}, i);
            co_await wait(sec);
        }
        setSlot(2, Shape3Index);
    }
    finishAnimation();
}

// Called last, when the lists are filled, because it unpauses the player and the rivals.
void ShapeShiftButtons::finishAnimation() {
    IsAnimationPlaying = false;
    if (AS) AS->stop();
    if (_playerController) _playerController->SetIsGamePaused(false);
    for (AIController* ai : {_AiBlueController.get(), _AiGreenController.get(), _AiRedController.get()})
        if (ai) ai->SetIsGamePaused(false);
}

void ShapeShiftButtons::onClickShape(int slot) {
    if (IsAnimationPlaying) return;
    if (SoundController::Instance) SoundController::Instance->Click(1);
    const int shape = slot == 0 ? Shape1Index : (slot == 1 ? Shape2Index : Shape3Index);
    // The highlight, hints and vibration follow only if the player accepts the switch. A refused
    // one has already made its click sound but leaves the old button marked.
    if (!_playerController || !_playerController->SwitchShape(shape)) return;
    for (int i = 0; i < static_cast<int>(BgImages.size()); ++i) {
        if (!BgImages[i]) continue;
        if (auto* bg = BgImages[i]->gameObject().getComponent<ui::Image>())
            bg->sprite = i == slot ? SelectedShape : NotSelectedShape;
    }
    for (auto& h : handHints)
        if (h) h->setActive(false);
    _playerController->HideHints();
    if (_vibrationController)
        _vibrationController->PerformVibration();
    else
        VibrationController::Vibrate(engine(), 10);
}

}  // namespace mr
