/*
 * Builds the progress panel and trims it for bonus levels. dressProgress makes four rows through
 * progressRow, the player's first, and connects each bar and rival label to the racer's controller
 * or to ShapeShiftButtons where these exist. The panel component goes on last and, when enabled on
 * a bonus level, hides the rival rows by their names. Row names, label names and the bar name
 * PositionSlider are therefore links between the parts, not mere labels.
 */
#include "race/hud/RaceProgressPanel.h"

#include <string>

#include "platform/core/GameObject.h"
#include "race/AIController.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/hud/HudScreens.h"
#include "race/hud/ShapeShiftButtons.h"
#include "ui/Palette.h"
#include "ui/SliderGlide.h"

namespace mr {

namespace {
// The panel keeps to a slim band under the level badge, so the road ahead stays in view.
constexpr float kRowPitch = 42.0f, kRowHeight = 40.0f, kPanelWidth = 640.0f, kPanelInset = 10.0f;
// A row is 640 - 2 * 10 - 20 = 600 wide. The name takes 170 and the bar 640 - 20 - 40 - 170 = 410,
// which leaves 20 between them.
constexpr float kNameWidth = 170.0f, kBarHeight = 16.0f, kHandle = 32.0f;

}  // namespace

// Outside bonus levels, or without a controller, the panel stays as built. On a bonus level rows 1
// to 3 are hidden, row 0 is the player's, and the height shrinks to one pitch plus both insets: 42
// + 20 = 62.
void RaceProgressPanel::onEnable() {
    GameController* gc = GameController::instanceOrNull(engine());
    if (!gc || !gc->isBonusLevel()) return;
    for (int row = 1; row <= 3; ++row)
        if (GameObject* r = gameObject().find("Row" + std::to_string(row))) r->setActive(false);
    if (auto* rt = getComponent<ui::RectTransform>()) rt->sizeDelta.y = kRowPitch + 2 * kPanelInset;
}

namespace hud {

using ui::RectDef;
using ui::rgba;

namespace {

// One progress row: a name and a bar whose handle is a dot of the racer's colour.
GameObject& progressRow(GameObject& panel, int row, const std::string& name, glm::vec4 color,
                        GameObject* barObject) {
    // Rows hang from the panel's top edge: row 0 at -10, row 1 at -52, row 3 at -136.
    const float y = -kPanelInset - row * kRowPitch;
    GameObject& rowObject = ui::createElement(
        panel, "Row" + std::to_string(row),
        RectDef::pinned({0.5f, 1.0f}, {0, y}, {kPanelWidth - 2 * kPanelInset - 20, kRowHeight}));
    // The name is both the object's name and the choice of text: PlayerName reads YOU, while a
    // rival's label starts empty and is filled later through the list it is added to.
    GameObject& label = rowObject.createChild(name);
    textOn(label, RectDef::pinned({0.0f, 0.5f}, {0, 0}, {kNameWidth, kRowHeight}),
           {.text = name == "PlayerName" ? "YOU" : "",
            .fontSize = 30,
            .color = palette::kWhite,
            .alignment = ui::TextAnchor::MiddleLeft,
            .bold = true,
            .bestFit = true,
            .minSize = 16});
    // A bar the race already made is moved into the row and keeps its own name. A new one is
    // called PositionSlider, which dressProgress relies on to find it again.
    GameObject& bar = barObject ? *barObject : rowObject.createChild("PositionSlider");
    bar.setParent(&rowObject, false);
    imageOn(
        bar,
        RectDef::pinned({1.0f, 0.5f}, {0, 0}, {kPanelWidth - 2 * kPanelInset - 40 - kNameWidth, kBarHeight}),
        {.color = rgba(0x00000055), .cornerRadius = kBarHeight / 2, .raycastTarget = false});
    auto* slider = bar.getComponent<ui::Slider>();
    if (!slider) slider = &bar.addComponent<ui::Slider>();
    // The bar only displays progress, so it must not react to dragging.
    slider->interactable = false;
    GameObject& area = ui::createElement(bar, "Fill Area", RectDef::fill(ui::RectOffset::all(3.0f)));
    // The fill lies 3 inside the bar, so its height is 10 and its radius 8 - 3 = 5, which keeps
    // its ends as round as the bar's.
    ui::Image& fill =
        ui::createImage(area, "Fill", RectDef::fill(),
                        {.color = color, .cornerRadius = kBarHeight / 2 - 3, .raycastTarget = false});
    slider->fillRect = refOf(fill.getComponent<ui::RectTransform>());
    GameObject& slide = ui::createElement(bar, "Handle Slide Area", RectDef::fill());
    ui::Image& handle = ui::createImage(slide, "Handle", {.size = {kHandle, kHandle}},
                                        {.color = color,
                                         .cornerRadius = kHandle / 2,
                                         .raycastTarget = false,
                                         .shadowColor = rgba(0x00000070),
                                         .shadowOffset = {0, -3}});
    ui::createImage(handle.gameObject(), "Ring", RectDef::fill(ui::RectOffset::all(6)),
                    {.color = palette::kWhite, .cornerRadius = kHandle / 2 - 6, .raycastTarget = false});
    // The handle is stretched over the bar's height, so only the difference is given here: 32 - 16
    // = 16 on top of the bar's 16 makes a round dot of 32.
    handle.getComponent<ui::RectTransform>()->sizeDelta = {kHandle, kHandle - kBarHeight};
    slider->handleRect = refOf(handle.getComponent<ui::RectTransform>());
    // The glide starts from the value the slider holds now, so a reused bar does not jump when the
    // HUD is dressed.
    bar.addComponent<SliderGlide>().target = slider->value();
    return label;
}

}  // namespace

void dressProgress(GameController& gc, GameObject& hud) {
    // Progress: the player and the three computer racers in their colours.
    GameObject& progress =
        ui::createImage(
            hud, "Progress",
            RectDef::pinned({0.5f, 1.0f}, {0, -186}, {kPanelWidth, 4 * kRowPitch + 2 * kPanelInset}),
            {.color = rgba(0x0B163080), .cornerRadius = 28, .raycastTarget = false})
            .gameObject();
    ShapeShiftButtons* buttons = gc.shapeShiftButtons.get();
    // Without buttons there is no way to the player, and the row is still built with a bar of its
    // own.
    PlayerController* player = buttons ? buttons->_playerController.get() : nullptr;
    GameObject* playerBar =
        player && player->PositionSlider ? &player->PositionSlider->gameObject() : nullptr;
    GameObject& you = progressRow(progress, 0, "PlayerName", palette::kAmber, playerBar);
    you.getComponent<ui::Text>()->color = palette::kAmber;
    // The player had no slider, so progressRow got null and made a PositionSlider; that is why the
    // search result can be used without a test. It starts at the label's parent, the row.
    if (player && !player->PositionSlider)
        player->PositionSlider = refOf(
            findIn(you.parent() ? *you.parent() : progress, "PositionSlider")->getComponent<ui::Slider>());
    struct AiRow {
        const char* name;
        glm::vec4 color;
        AIController* ai;
        std::vector<Ref<ui::Text>>* labels;
    };
    // When buttons is null the controllers and label lists are null too: the rows still appear,
    // but nothing is connected to them.
    const AiRow rows[] = {
        {"_aiBlueTexts", palette::kRoyalBlue, buttons ? buttons->_AiBlueController.get() : nullptr,
         buttons ? &buttons->_aiBlueTexts : nullptr},
        {"_aiGreenTexts", palette::kLeafGreen, buttons ? buttons->_AiGreenController.get() : nullptr,
         buttons ? &buttons->_aiGreenTexts : nullptr},
        {"_aiRedTexts", palette::kCoral, buttons ? buttons->_AiRedController.get() : nullptr,
         buttons ? &buttons->_aiRedTexts : nullptr}};
    for (int i = 0; i < 3; ++i) {
        GameObject& label = progressRow(progress, i + 1, rows[i].name, rows[i].color, nullptr);
        label.getComponent<ui::Text>()->color = lighter(rows[i].color, 0.35f);
        if (rows[i].labels) rows[i].labels->push_back(refOf(label.getComponent<ui::Text>()));
        if (rows[i].ai)
            rows[i].ai->PositionSlider =
                refOf(findIn(*label.parent(), "PositionSlider")->getComponent<ui::Slider>());
    }
    // Added after the rows, because onEnable looks them up by name and would find nothing to hide
    // on a panel without them.
    progress.addComponent<RaceProgressPanel>();
}

}  // namespace hud
}  // namespace mr
