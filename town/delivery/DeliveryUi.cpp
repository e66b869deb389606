/*
 * Builds the district's screen on one canvas and returns references to the parts that other code
 * drives later. Construction runs straight down: counters, buttons and stick first, then the
 * container's label, then the two loading screens. The amounts all start at "0", and the race
 * button and both loading screens start inactive, so the caller has to fill and show them. The
 * label's parent is looked up by the name PriceDisplays, so that element must be created earlier
 * and keep its name.
 */
#include "town/delivery/DeliveryUi.h"

#include "platform/scene/Scene.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuild.h"
#include "profile/SceneRoad.h"
#include "town/TownUi.h"
#include "town/WorldAnchor.h"
#include "ui/GameArt.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using townui::label;
using ui::RectDef;

// A dark pill at the top right with an icon and a number.
ui::Text& pill(GameObject& canvas, const std::string& name, float y, const std::string& textName,
               glm::vec4 colour, const std::function<void(GameObject&)>& icon) {
    // The radius is half the height of 120, which rounds both ends into half circles. The plate
    // ignores touches because it only displays.
    auto& p = ui::createImage(canvas, name, RectDef::pinned({1, 1}, {-210, y}, {380, 120}),
                              {.color = ui::rgba(0x1B2433C0), .cornerRadius = 60, .raycastTarget = false});
    // The callback runs before pill returns, which is why a caller's lambda may capture its own
    // locals by reference.
    icon(p.gameObject());
    // Only the number's Text goes back to the caller, since the plate and icon stay as built.
    return label(p.gameObject(), textName, RectDef::fill({176, 24, 12, 12}), "0", 64, colour);
}

}  // namespace

DeliveryUi buildDeliveryUi(Scene& scene) {
    DeliveryUi out;
    Engine& engine = scene.engine();
    GameObject& canvas = ui::createCanvas(scene, {.name = "DeliveryCanvas", .sortOrder = 10}).gameObject();
    out.canvas = canvas.ref();
    ui::createElement(canvas, "PriceDisplays", RectDef::fill());

    out.GemText = refOf(&pill(canvas, "CashCounter", -110, "GemText", palette::kWhite, [&](GameObject& p) {
        ui::createImage(
            p, "CashIcon", RectDef::pinned({0, 0.5f}, {64, 0}, {120, 84}),
            {.sprite = gameArt(engine, art::kCash), .preserveAspect = true, .raycastTarget = false});
    }));
    out.tCash = refOf(&pill(canvas, "CarriedCounter", -250, "tCash", palette::kGold, [](GameObject& p) {
        townui::coin(p, RectDef::pinned({0, 0.5f}, {60, 0}, {104, 104}));
    }));
    // The profile's cash mirror the HUD keeps at "0"; the pills above say what a player needs.
    out.CashText =
        refOf(&label(canvas, "CashText", RectDef::pinned({1, 1}, {-210, -330}, {300, 60}), "0", 40));
    out.CashText->gameObject().setActive(false);

    auto& back = ui::createButton(
        canvas, "GoToIslands", RectDef::pinned({0, 1}, {170, -110}, {300, 120}),
        {.label = "ISLANDS", .color = palette::kBlueDeep, .fontSize = 50, .cornerRadius = 44});
    back.gameObject().addComponent<ui::BackKey>();  // the back key goes back over the bridge
    out.islandsButton = back.gameObject().ref();

    auto& run =
        ui::createButton(canvas, "MetaClosedEvent", RectDef::pinned({1, 0}, {-170, 250}, {300, 130}),
                         {.label = "RACE", .color = ui::rgb(0xE8443A), .fontSize = 56, .cornerRadius = 50});
    out.runButton = run.gameObject().ref();
    // Nothing in this function shows the button again; whoever holds runButton decides when it
    // appears.
    run.gameObject().setActive(false);

    // A radius of 160 on a 320 square draws a circle. Raycasts are not switched off here as they
    // are on the knob, because the stick component sits on the ring.
    auto& ring = ui::createImage(canvas, "VirtualJoystick", RectDef::pinned({0.5f, 0}, {0, 330}, {320, 320}),
                                 {.color = ui::rgba(0xFFFFFF55),
                                  .cornerRadius = 160,
                                  .shadowColor = ui::rgba(0x00000030),
                                  .shadowOffset = {0, -6}});
    auto& knob = ui::createImage(ring.gameObject(), "Knob", RectDef::pinned({0.5f, 0.5f}, {0, 0}, {140, 140}),
                                 {.color = ui::rgba(0xFFFFFFE0),
                                  .cornerRadius = 70,
                                  .raycastTarget = false,
                                  .shadowColor = ui::rgba(0x00000040),
                                  .shadowOffset = {0, -6}});
    auto& stick = ring.gameObject().addComponent<ui::VirtualJoystick>();
    // The knob is a child anchored to the ring's centre, so position (0, 0) is the stick at rest.
    stick.knob = refOf(knob.gameObject().getComponent<ui::RectTransform>());
    out.joystick = refOf(&stick);

    // The container's label floats over the tray.
    GameObject* layer = canvas.find("PriceDisplays");
    RectDef at = RectDef::pinned({0, 0}, {0, 0}, {300, 96});
    // With the pivot at the bottom centre the label stands on its anchor point: it reaches 150 to
    // each side and 96 upwards, and nothing hangs below.
    at.pivot = {0.5f, 0.0f};
    GameObject& tag = ui::createElement(*layer, "Container", at);
    GameObject& holder = ui::createElement(tag, "Holder", RectDef::fill());
    // The group covers the holder and what is under it, so the floating label does not swallow
    // touches on its way across the screen.
    holder.addComponent<ui::CanvasGroup>().blocksRaycasts = false;
    auto& plate = ui::createImage(holder, "Plate", RectDef::fill(),
                                  {.color = palette::kGreenDeep, .cornerRadius = 40, .raycastTarget = false});
    townui::coin(plate.gameObject(), RectDef::pinned({0, 0.5f}, {48, 0}, {72, 72}));
    out.cashInContainer = refOf(&label(plate.gameObject(), "cashInContainer", RectDef::fill({96, 10, 14, 10}),
                                       "0", 52, palette::kGold));
    auto& anchor = tag.addComponent<WorldAnchor>();
    anchor.worldPoint = {0.0f, 3.4f, 0.6f};
    // The anchor sits on the outer tag and is given the inner holder as its content, so the two
    // must remain separate objects.
    anchor.content = holder.ref();
    out.containerLabel = tag.ref();

    SceneRoad& road = SceneRoad::of(engine);
    GameObject& toMenu = road.buildLoadingScreen(canvas, "MainMenu");
    toMenu.setActive(false);
    out.loadingMenu = toMenu.ref();
    GameObject& toIslands = road.buildLoadingScreen(canvas, "Meta");
    // Replaces the name the builder gave it; a search by name has to use LoadingIslands.
    toIslands.setName("LoadingIslands");
    toIslands.setActive(false);
    out.loadingIslands = toIslands.ref();
    return out;
}

}  // namespace mr
