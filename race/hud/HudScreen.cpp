// The HUD screen over the running race: pause and settings, the level badge, the counters, the
// rivals' progress, the mission caption, the shape buttons, the boost offer and the steering hint.

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/ui/CanvasGroup.h"
#include "profile/IconsCanvas.h"
#include "race/GameController.h"
#include "race/hud/CaptionFade.h"
#include "race/hud/GameplayUI.h"
#include "race/hud/HudScreens.h"
#include "race/hud/ShapeIcons.h"
#include "ui/AdBadge.h"
#include "ui/LabelCopy.h"
#include "ui/Palette.h"

namespace mr::hud {

using ui::RectDef;
using ui::rgb;
using ui::rgba;

namespace {

constexpr int kCornerIconSize = 96;

// Eight small discs at 45 degree steps form the teeth. They reach 0.33 + 0.1 = 0.43 from the
// centre, past the body's 0.31 and still inside the unit square. The hub is filled last because it
// has to lie over the body.
mr::Image drawGear() {
    IconsCanvas c(kCornerIconSize);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * i);
        c.fill(IconShape::circle({0.5f + 0.33f * std::cos(a), 0.5f + 0.33f * std::sin(a)}, 0.1f), 0xFFFFFFFF);
    }
    c.fill(IconShape::circle({0.5f, 0.5f}, 0.31f), 0xFFFFFFFF);
    c.fill(IconShape::circle({0.5f, 0.5f}, 0.12f), 0x3B4F7AFF);
    return c.take();
}

// The two bars sit 0.14 to either side of the centre, at 0.36 and 0.64, so the sign is balanced in
// the square.
mr::Image drawPause() {
    IconsCanvas c(kCornerIconSize);
    c.fill(IconShape::box({0.36f, 0.5f}, {0.08f, 0.26f}, 0.04f), 0xFFFFFFFF);
    c.fill(IconShape::box({0.64f, 0.5f}, {0.08f, 0.26f}, 0.04f), 0xFFFFFFFF);
    return c.take();
}

// A slate corner button with its white icon.
void cornerButton(GameObject& o, glm::vec2 anchor, float x, std::shared_ptr<const mr::Image> icon) {
    // The empty label keeps buttonOn from making a text child. The icon fills the 130 square less
    // 22 on each side, which leaves 86, and takes no raycasts, so the button under it gets the
    // tap.
    buttonOn(o, RectDef::pinned(anchor, {x, -48}, {130, 130}), palette::kSlate, "", 0, 36);
    ui::createImage(o, "Icon", RectDef::fill(ui::RectOffset::all(22)),
                    {.sprite = std::move(icon), .raycastTarget = false});
}

}  // namespace

// Dresses the HUD from the top edge down and returns its screen object. Objects the race may lack
// are tested before use, and for those that can be hidden the active state is read before the
// dressing and written back after it, so building the looks does not change what is shown.
GameObject& dressHud(Engine& engine, GameController& gc, GameplayUI& ui, GameObject& canvas,
                     const HudArt& art) {
    // The listeners outlive this call, so they hold a Ref and test it before use instead of
    // keeping the plain reference.
    Ref<GameplayUI> uiRef = ui.ref<GameplayUI>();
    GameObject& hud = screen(canvas, "HUD", ui.current == GameplayUI::ScreenName::HUD);
    // One dark outline for every label over the race, so each reads on ice, sand and sky alike.
    auto& outline = hud.addComponent<ui::TextOutline>();
    outline.effectColor = rgba(0x0B1630E0);
    outline.width = 4.0f;
    GameObject& top =
        ui::createImage(
            hud, "TopBar",
            RectDef{.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {0, 420}},
            {.color = rgba(0x0B163000), .raycastTarget = false})
            .gameObject();
    // The base colour has zero alpha and the top has A0, so the band runs from dark at the
    // screen's edge to clear below, without a visible lower border.
    top.getComponent<ui::Image>()->color = rgba(0x0B163000);
    top.getComponent<ui::Image>()->gradientTop = rgba(0x0B1630A0);
    auto openPause = [uiRef] {
        if (uiRef) uiRef->OnPauseButton();
    };
    GameObject& pause = existing(hud, hud, "OnPauseButton");
    auto* pauseButton = pause.getComponent<ui::Button>();
    if (!pauseButton) pauseButton = &pause.addComponent<ui::Button>();
    // The pause button's listeners are replaced, so a tap runs openPause once even if the race had
    // already wired the button.
    pauseButton->onClick.removeAllListeners();
    pauseButton->onClick.addListener(openPause);
    cornerButton(pause, {0.0f, 1.0f}, 36, registered(engine, "RaceHud/Pause", kCornerIconSize, drawPause));
    GameObject& settings = gc.SettingsButton ? *gc.SettingsButton : hud.createChild("SettingsButton");
    // A button made here is handed back to the controller, so its field refers to the one on
    // screen.
    if (!gc.SettingsButton) gc.SettingsButton = settings.ref();
    // Unlike the pause button, a settings button that already has a Button component keeps its own
    // listeners; openPause is added only along with a new component.
    if (!settings.getComponent<ui::Button>())
        settings.addComponent<ui::Button>().onClick.addListener(openPause);
    cornerButton(settings, {1.0f, 1.0f}, -36, registered(engine, "RaceHud/Gear", kCornerIconSize, drawGear));

    // The HUD gets a level label of its own, with gc.LevelText as the source of its LabelCopy, so
    // the original text stays where it is. levelBadge then moves this label from the screen into
    // the pill.
    GameObject& hudLevel = hud.createChild("HudLevelText");
    levelBadge(hud, "LevelPill", RectDef::pinned({0.5f, 1.0f}, {0, -54}, {420, 118}), hudLevel, 60, 24);
    hudLevel.addComponent<LabelCopy>().source = gc.LevelText;

    if (GameObject* cash = ui.cash.get()) {
        cash->setParent(&hud, false);
        GameObject& cashTxt = ui.cashTxt ? *ui.cashTxt : cash->createChild("cashTxt");
        if (!ui.cashTxt) ui.cashTxt = cashTxt.ref();
        // Read before counter restyles the object and restored below, so the race's own choice of
        // showing the cash stands.
        const bool on = cash->activeSelf();
        // Shown on bonus levels only, below their single progress row.
        counter(*cash, cashTxt, RectDef::pinned({1.0f, 1.0f}, {-36, -300}, {260, 100}), art.coin);
        cash->setActive(on);
    }
    if (GameObject* gems = ui.gems.get()) {
        const bool on = gems->activeSelf();
        GameObject& gemTxt = existing(*gems, *gems, "gemsTxt");
        // The pause button covers 36 to 166 from the left, so starting at 186 leaves a gap of 20.
        counter(*gems, gemTxt, RectDef::pinned({0.0f, 1.0f}, {186, -62}, {230, 100}), art.gem);
        gems->setActive(on);
    }

    // The panel starts at -186 and is 4 * 42 + 2 * 10 = 188 high, so it ends at -374. The mission
    // caption at -392 follows 18 below; a change to the row pitch has to move the caption too.
    dressProgress(gc, hud);

    GameObject& mission =
        ui::createElement(hud, "Mission", RectDef::pinned({0.5f, 1.0f}, {0, -392}, {900, 120}));
    auto& fade = mission.addComponent<CaptionFade>();
    // The group sits on the common parent, so title and description share it. The title is what
    // the fade watches, and without a title that reference is left unset.
    fade.group = refOf(&mission.addComponent<ui::CanvasGroup>());
    if (GameObject* t = ui.missionTitle.get()) {
        t->setParent(&mission, false);
        fade.watched = refOf(&textOn(
            *t, RectDef::pinned({0.5f, 1.0f}, {0, 0}, {900, 64}),
            {.fontSize = 48, .color = palette::kWhite, .bold = true, .bestFit = true, .minSize = 22}));
    }
    if (GameObject* d = ui.missionDescription.get()) {
        d->setParent(&mission, false);
        textOn(*d, RectDef::pinned({0.5f, 1.0f}, {0, -60}, {900, 56}),
               {.fontSize = 34, .color = palette::kWhite, .bestFit = true, .minSize = 18});
    }

    if (ShapeShiftButtons* buttons = gc.shapeShiftButtons.get()) dressShapeButtons(engine, *buttons);
    if (GameObject* boost = gc.superSpeed.get()) {
        const bool on = boost->activeSelf();
        rectOn(*boost, RectDef::pinned({1.0f, 0.0f}, {-36, 440}, {280, 120}));
        // Without this child the boost object is only placed; no pill, icon or badge is made.
        if (GameObject* b = findIn(*boost, "SwitchToSuperSpeed")) {
            buttonOn(*b, RectDef::fill(), rgb(0x7C4DFF), "", 0, 60);
            ui::createImage(*b, "Icon", RectDef::pinned({0.0f, 0.5f}, {10, 0}, {100, 100}),
                            {.sprite = engine.resources().loadImage(shapeIconPath(Shapes::HoverBoard)),
                             .preserveAspect = true,
                             .raycastTarget = false});
            // The left inset of 110 equals the icon's offset of 10 plus its width of 100, so the
            // word starts where the icon ends and shrinks down to size 20 if it does not fit.
            ui::createText(*b, "Label", RectDef::fill({110, 10, 6, 6}),
                           {.text = "BOOST",
                            .fontSize = 46,
                            .color = palette::kWhite,
                            .bold = true,
                            .bestFit = true,
                            .minSize = 20});
            // The pill is too short of room to move its label aside.
            addAdBadge(*b, {1.0f, 1.0f}, AdBadgeSpot::Above);
        }
        boost->setActive(on);
    }
    // The hint is only looked for, not created, so a race that has none shows none. The search
    // starts at the HUD screen, so a canvasHint elsewhere on the canvas is not picked up.
    if (GameObject* hint = findIn(hud, "canvasHint")) {
        const bool on = hint->activeSelf();
        textOn(*hint, RectDef::pinned({0.5f, 0.0f}, {0, 460}, {900, 100}),
               {.text = "Swipe to steer", .fontSize = 56, .color = palette::kWhite, .bold = true});
        hint->setActive(on);
    }
    return hud;
}

}  // namespace mr::hud
