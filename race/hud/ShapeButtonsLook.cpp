// The shape buttons' looks: the white cards with the shapes' icons, their number keys, the selected
// and unselected backgrounds, the spin sound of the opening and the hand that points at the next one.

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "profile/IconsCanvas.h"
#include "race/hud/HudScreens.h"
#include "race/hud/ShapeIcons.h"
#include "race/hud/ShapeShiftButtons.h"
#include "sound/VibrationController.h"
#include "ui/Palette.h"

namespace mr::hud {

using ui::RectDef;
using ui::rgba;

namespace {

constexpr int kHandSize = 128;

// The hand is drawn twice: first in the edge colour with each shape grown by 0.035, then in white
// at true size on top. What sticks out of the first pass is the outline; the finger, for example,
// has radius 0.11 and then 0.075. In the other order the edge would cover the glove.
mr::Image drawHand() {
    IconsCanvas c(kHandSize);
    const uint32_t glove = 0xFFFFFFFF, edge = 0x1B2A4AFF;
    for (uint32_t col : {edge, glove}) {
        const float g = col == edge ? 0.035f : 0.0f;
        c.fill(IconShape::capsule({0.44f, 0.10f}, {0.44f, 0.55f}, 0.075f + g), col);  // pointing finger
        c.fill(IconShape::box({0.55f, 0.66f}, {0.22f + g, 0.2f + g}, 0.12f), col);
        for (float x : {0.56f, 0.68f}) c.fill(IconShape::capsule({x, 0.46f}, {x, 0.58f}, 0.065f + g), col);
        c.fill(IconShape::capsule({0.34f, 0.62f}, {0.26f, 0.50f}, 0.06f + g), col);  // thumb
    }
    return c.take();
}

}  // namespace

// Prepares the pictures, sound and layout first, then dresses the three buttons, reusing those the
// race made and creating the others. The references it stores in ShapeShiftButtons are how that
// class reaches the images, backgrounds and sound afterwards.
void dressShapeButtons(Engine& engine, ShapeShiftButtons& buttons) {
    // Registration comes first, since the images loaded on the next lines are looked up by path.
    registerShapeIcons(engine);
    buttons.shapesSprites = loadShapeIcons(engine);
    buttons.SelectedShape = engine.resources().loadImage("ShapeButtons/Selected");
    buttons.NotSelectedShape = engine.resources().loadImage("ShapeButtons/NotSelected");
    if (!buttons._vibrationController)
        buttons._vibrationController = refOf(&buttons.gameObject().addComponent<VibrationController>());
    // The source is only set up here and handed over as AS; nothing in this function starts it.
    auto& spin = buttons.gameObject().addComponent<AudioSource>();
    spin.clip = Audio::of(engine).clip("typing");
    spin.loop = true;
    spin.pitch = 1.6f;
    spin.volume = 0.6f;
    buttons.AS = refOf(&spin);

    GameObject& row = buttons.gameObject();
    rectOn(row, RectDef{.anchorMin = {0, 0},
                        .anchorMax = {1, 0},
                        .pivot = {0.5f, 0},
                        .position = {0, 70},
                        .size = {0, 330}});
    // The shown buttons sit centred in a row, however many the level offers.
    auto& layout = row.addComponent<ui::HorizontalLayoutGroup>();
    layout.childAlignment = ui::TextAnchor::MiddleCenter;
    layout.spacing = 30.0f;
    // Collects the icon shadows apart from the icons, because TargetImages has to hold the three
    // icons first and the three shadows after them.
    std::vector<Ref<ui::Image>> second;
    buttons.TargetImages.clear();
    auto hand = registered(engine, "RaceHud/Hand", kHandSize, drawHand);
    for (int i = 0; i < 3; ++i) {
        GameObject& b = existing(row, row, "OnClickShape" + std::to_string(i + 1));
        if (!b.getComponent<ui::Button>()) {
            Ref<ShapeShiftButtons> self = buttons.ref<ShapeShiftButtons>();
            // The listener takes i by value, since the loop variable is gone by the time of a tap,
            // and holds the buttons by Ref in case they are gone too.
            b.addComponent<ui::Button>().onClick.addListener([self, i] {
                if (!self) return;
                if (i == 0) self->OnClickShape1();
                if (i == 1) self->OnClickShape2();
                if (i == 2) self->OnClickShape3();
            });
            // Only a button made here is added; one that already has a Button component leaves
            // BgImages as it is.
            buttons.BgImages.push_back(b.getComponent<ui::Button>()->ref<ui::Button>());
        }
        ui::Button& control = buttonOn(b, {.size = {300, 300}}, palette::kWhite, "", 0);
        // These settings must follow buttonOn, which writes a plain rounded image with a gradient.
        // Here the sliced sprite supplies the card's shape, so the corner radius and gradient are
        // set back to zero.
        ui::Image& bg = *b.getComponent<ui::Image>();
        bg.sprite = buttons.NotSelectedShape;
        bg.type = ui::ImageType::Sliced;
        bg.sliceBorder = glm::vec4(36.0f);
        bg.sliceScale = 1.0f;
        bg.cornerRadius = 0.0f;
        bg.gradientTop = glm::vec4(0.0f);
        // buttonOn derived an opaque grey shadow from the white face; a translucent black one
        // takes its place.
        if (auto* s = b.getComponent<ui::Shadow>()) s->effectColor = rgba(0x00000070);
        control.colors.pressed = {0.85f, 0.85f, 0.85f, 1.0f};
        // Made before the icon, so it lies behind it, shifted by 8 and -10 to show as a soft
        // shadow.
        second.push_back(refOf(
            &ui::createImage(b, "IconShadow", {.position = {8, -10}, .size = {220, 220}},
                             {.color = rgba(0x1B2A4A55), .preserveAspect = true, .raycastTarget = false})));
        buttons.TargetImages.push_back(refOf(&ui::createImage(
            b, "Icon", {.size = {220, 220}}, {.preserveAspect = true, .raycastTarget = false})));
        GameObject& key =
            ui::createImage(b, "Key", RectDef::pinned({0.0f, 1.0f}, {14, -14}, {58, 58}),
                            {.color = rgba(0x1B2A4AE0), .cornerRadius = 29, .raycastTarget = false})
                .gameObject();
        ui::createText(
            key, "Label", RectDef::fill(),
            {.text = std::to_string(i + 1), .fontSize = 34, .color = palette::kWhite, .bold = true});
        GameObject& hint = existing(b, b, "handHint");
        // Saved and restored around the styling, so a hint the race had hidden stays hidden.
        const bool hintActive = hint.activeSelf();
        // The hand points onto the icon from the lower right, over everything on the button.
        imageOn(hint, {.position = {85, -55}, .size = {175, 175}},
                {.sprite = hand,
                 .preserveAspect = true,
                 .raycastTarget = false,
                 .shadowColor = rgba(0x00000050),
                 .shadowOffset = {0, -6}});
        // Last among the siblings is drawn on top, so this has to come after the icon and key are
        // created.
        hint.setSiblingIndex(b.childCount() - 1);
        hint.setActive(hintActive);
        // The hand swells to 1.15 and back, 0.45 seconds each way; -1 makes the loop endless.
        tween::scale(hint, 1.15f, 0.45f)
            .setLoops(-1, LoopType::Yoyo)
            .setEase(Ease::InOutSine)
            .setUpdate(true);
    }
    // Now the shadow of button i stands at index i + 3: icons at 0 to 2, shadows at 3 to 5. Code
    // that sets a button's picture has to treat both entries.
    for (auto& s : second) buttons.TargetImages.push_back(s);
}

}  // namespace mr::hud
