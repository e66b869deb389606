/*
 * Builds the main menu's tutorial under the canvas and fills a MainMenuTutorial component with it:
 * three blockers, an indicator and two levels of two steps, each step tying a panel, a button and
 * a hint together. Blockers, indicator and hints start inactive. Controls are looked up by path,
 * so the Main and Weapon screens must already be on the canvas when installMenuTutorial runs; a
 * control not found leaves its step's reference unset instead of failing.
 */
#include "menus/MainMenuTutorial.h"
#include "menus/RewardPanels.h"
#include "menus/TutorialStep.h"
#include "platform/core/Engine.h"
#include "platform/ui/UiBuild.h"
#include "ui/Palette.h"

namespace mr {

namespace {
using ui::RectDef;

// Blockers are far larger than the screen, so wherever a step moves them they cover it.
GameObject& blocker(GameObject& parent, const std::string& name, uint32_t rgba) {
    auto& b = ui::createImage(parent, name, {.size = {6000, 6000}}, {.color = ui::rgba(rgba)});
    b.gameObject().setActive(false);
    return b.gameObject();
}

// Returns the first path that resolves, so the order of paths is the order of preference, and
// nullptr when none does.
GameObject* control(GameObject& canvas, const std::vector<std::string>& paths) {
    for (const std::string& p : paths)
        if (GameObject* o = canvas.find(p)) return o;
    return nullptr;
}

// Null arguments are accepted and leave the matching reference at its default. Both levels have a
// step called "Play", so the root gets two children named "Step_Play"; tell them apart by the
// levels' references, not by name.
TutorialStep& step(GameObject& owner, const std::string& name, GameObject* panel, GameObject* button,
                   GameObject* hint) {
    auto& s = owner.createChild("Step_" + name).addComponent<TutorialStep>();
    s.Name = name;
    if (panel) s.panel = panel->ref();
    if (button) s.button = button->ref();
    if (hint) s.hint = hint->ref();
    return s;
}

// A hint over its control, so it is drawn above the blockers with it.
GameObject& hint(GameObject* control, GameObject& fallback, const std::string& name,
                 const std::string& text) {
    // With no control the hint hangs from the fallback, so a hint object exists for the step
    // either way.
    auto& t =
        ui::createText(control ? *control : fallback, name, RectDef::pinned({0.5f, 1}, {0, 130}, {900, 120}),
                       {.text = text,
                        .fontSize = 58,
                        .color = palette::kWhite,
                        .bold = true,
                        .outlineColor = ui::rgba(0x000000C0),
                        .outlineWidth = 4});
    t.gameObject().setActive(false);
    return t.gameObject();
}
}  // namespace

MainMenuTutorial& installMenuTutorial(GameObject& canvas) {
    GameObject& root = canvas.createChild("MainMenuTutorial");
    auto& tutorial = root.addComponent<MainMenuTutorial>();
    // Anchored to both top corners: the zero width adds nothing to the stretched span, and the bar
    // is 300 high.
    GameObject& top =
        ui::createImage(canvas, "topBarBlocker",
                        {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 300}},
                        {.color = ui::rgba(0x00000099)})
            .gameObject();
    top.setActive(false);
    tutorial.topBarBlocker = top.ref();
    tutorial.panelBlocker = blocker(canvas, "panelBlocker", 0x00000099).ref();
    tutorial.tabBlocker = blocker(canvas, "tabBlocker", 0x00000001).ref();
    // Not a raycast target, so taps go through the indicator to the control under it.
    auto& indicator =
        ui::createImage(canvas, "indicator", {.size = {100, 100}},
                        {.color = ui::rgba(0xFFFFFF55), .cornerRadius = 40, .raycastTarget = false});
    indicator.gameObject().setActive(false);
    tutorial.indicator = indicator.gameObject().ref();

    GameObject* main = canvas.find("Main");
    GameObject* garage = canvas.find("Weapon");
    GameObject* play = control(canvas, {"Main/OnPlayButton"});
    // The garage's control that starts the race.
    GameObject* race = control(canvas, {"Weapon/OnLoadingButton", "Weapon/OnLevelButton"});
    GameObject* upgrade = control(canvas, {"Weapon/ShapeUpgrades/OnClickDamageUpgrade_false"});

    MainMenuTutorial::Level first{.Name = "FirstRace", .LevelIndex = 0, .RequiredPrice = 0, .steps = {}};
    first.steps.push_back(
        step(root, "Play", main, play, &hint(play, canvas, "HintPlay", "Tap PLAY")).ref<TutorialStep>());
    first.steps.push_back(
        step(root, "Race", garage, race, &hint(race, canvas, "HintRace", "Now off to the race!"))
            .ref<TutorialStep>());
    tutorial.levels.push_back(std::move(first));

    MainMenuTutorial::Level upgrades{
        .Name = "FirstUpgrade", .LevelIndex = 2, .RequiredPrice = 0, .steps = {}};
    // Same panel and button as the first level's Play step, but with its own hint, so the play
    // button carries two hint objects.
    upgrades.steps.push_back(
        step(root, "Play", main, play, &hint(play, canvas, "HintGarage", "Open the garage"))
            .ref<TutorialStep>());
    upgrades.steps.push_back(step(root, "Upgrade", garage, upgrade,
                                  &hint(upgrade, canvas, "HintUpgrade", "Make your runner stronger"))
                                 .ref<TutorialStep>());
    tutorial.levels.push_back(std::move(upgrades));
    return tutorial;
}

}  // namespace mr
