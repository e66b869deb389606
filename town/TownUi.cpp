/*
 * Builds the town's canvas in one pass, hidden pieces included, and returns references through
 * which other code can set texts and show or hide parts. Button presses leave through the
 * callbacks in TownUiActions; nothing here changes coins, boosts or scenes itself. Creation order
 * is also draw order, so background layers come first and loading screens last. Price displays are
 * added afterwards on the same canvas, in a layer that buildTownUi makes and buildPriceDisplay
 * looks up by name.
 */
#include "town/TownUi.h"

#include "platform/scene/Scene.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuild.h"
#include "profile/SceneRoad.h"
#include "town/WorldAnchor.h"
#include "ui/GameArt.h"
#include "ui/OutlinedText.h"
#include "ui/Palette.h"

namespace mr {

namespace {

using ui::RectDef;

using palette::kGold;
using palette::kTownInk;
using palette::kTownOutline;
using palette::kWhite;

}  // namespace

// Fixes the outline colour so that callers pick only the text, size and fill colour.
ui::Text& townui::label(GameObject& parent, const std::string& name, const RectDef& rect,
                        const std::string& text, float size, glm::vec4 color) {
    return outlinedText(parent, name, rect, text, size, color, {.outline = kTownOutline});
}

namespace {

using townui::label;

}  // namespace

GameObject& townui::coin(GameObject& parent, const RectDef& rect) {
    // The sprite keeps its proportions in a rect that is not square, and it takes no touches, so
    // it can sit on a control without catching the press.
    return ui::createImage(parent, "CoinIcon", rect,
                           {.sprite = gameArt(parent.engine(), art::kGold),
                            .preserveAspect = true,
                            .raycastTarget = false})
        .gameObject();
}

namespace {

using townui::coin;

// Hangs from the parent's top right corner, shifted 10 units left and down. The badge image
// ignores touches because it sits on the WATCH button and must not take its press.
GameObject& adBadge(GameObject& parent) {
    auto& badge = ui::createImage(parent, "AdIcon", RectDef::pinned({1, 1}, {-10, -10}, {96, 64}),
                                  {.color = ui::rgb(0xFFD400), .cornerRadius = 20, .raycastTarget = false});
    label(badge.gameObject(), "Label", RectDef::fill({4, 4, 4, 4}), "AD", 36, kTownInk);
    return badge.gameObject();
}

// Builds one hidden reward offer, and also appends its badge to ui.adIcons. The calls must
// therefore run in rewardPanels order if adIcons[i] is to belong to rewardPanels[i]. The control
// argument becomes the button's object name, not its caption.
GameObject& rewardPanel(GameObject& canvas, const std::string& name, const std::string& title,
                        const std::string& text, const std::string& control, glm::vec4 color,
                        std::function<void()> onClick, TownUi& ui) {
    auto& panel = ui::createImage(canvas, name, RectDef::pinned({0.5f, 0.5f}, {0, 430}, {800, 460}),
                                  {.color = ui::rgba(0xFFFFFFF2),
                                   .cornerRadius = 56,
                                   .shadowColor = ui::rgba(0x00000060),
                                   .shadowOffset = {0, -12}});
    label(panel.gameObject(), "Title", RectDef::pinned({0.5f, 1}, {0, -70}, {720, 90}), title, 64, color);
    ui::createText(panel.gameObject(), "Text", RectDef::pinned({0.5f, 1}, {0, -165}, {720, 90}),
                   {.text = text, .fontSize = 40, .color = kTownInk, .bestFit = true, .minSize = 24});
    auto& button =
        ui::createButton(panel.gameObject(), control, RectDef::pinned({0.5f, 0}, {0, 50}, {480, 140}),
                         {.label = "WATCH",
                          .color = color,
                          .fontSize = 60,
                          .cornerRadius = 50,
                          .onClick = std::move(onClick)});
    ui.adIcons.push_back(adBadge(button.gameObject()).ref());
    panel.gameObject().setActive(false);
    return panel.gameObject();
}

// Pinned to the canvas's bottom-left corner (the screen origin), with its bottom centre on the point.
RectDef bottomCentreAtPoint(glm::vec2 size) {
    RectDef d = RectDef::pinned({0, 0}, {0, 0}, size);
    // Set after pinned so that it replaces the pivot chosen there. With this pivot a 340 by 200
    // display placed at (500, 300) covers x 330 to 670 and y 300 to 500, so it stands on its point
    // instead of covering it.
    d.pivot = {0.5f, 0.0f};
    return d;
}

}  // namespace

// The callbacks are copied out of actions, so the struct may go away after this call, but whatever
// the callbacks refer to must live as long as the buttons. The island buttons, timer, reward
// panels, dialogue and loading screens start inactive; the counter, EXIT, joystick and gate start
// active.
TownUi buildTownUi(Scene& scene, const TownUiActions& actions) {
    TownUi out;
    GameObject& canvas = ui::createCanvas(scene, {.name = "TownCanvas", .sortOrder = 10}).gameObject();
    out.canvas = canvas.ref();

    // The price displays go under this layer, so every control draws over them.
    ui::createElement(canvas, "PriceDisplays", RectDef::fill());

    auto& counter =
        ui::createImage(canvas, "CoinCounter", RectDef::pinned({1, 1}, {-210, -110}, {380, 120}),
                        {.color = ui::rgba(0x1B2433C0), .cornerRadius = 60, .raycastTarget = false});
    coin(counter.gameObject(), RectDef::pinned({0, 0.5f}, {60, 0}, {104, 104}));
    // Shows "0" until someone writes the real balance through coinsText. The wide 176 inset leaves
    // room for the coin.
    out.coinsText =
        refOf(&label(counter.gameObject(), "_coinsText", RectDef::fill({176, 24, 12, 12}), "0", 68, kGold));

    auto& exit = ui::createButton(canvas, "ExitButton", RectDef::pinned({0, 1}, {120, -110}, {200, 120}),
                                  {.label = "EXIT",
                                   .color = ui::rgb(0xE8443A),
                                   .fontSize = 54,
                                   .cornerRadius = 44,
                                   .onClick = actions.exit});
    exit.gameObject().addComponent<ui::BackKey>();  // the back key leaves the town as EXIT does
    out.exitButton = exit.gameObject().ref();

    // The three arrays run in parallel, and their shared index is also the island number passed to
    // moveToIsland and the slot in islandButtons. Reordering one means reordering all.
    const char* names[3] = {"IslandGreenBtn", "IslandDesertBtn", "IslandSnowBtn"};
    const char* titles[3] = {"GREEN", "DESERT", "SNOW"};
    const uint32_t colors[3] = {0x43C465, 0xE0A23A, 0x5AA9E6};
    // The x offsets come out as -230, 0 and 230; with buttons 210 wide that centres the row and
    // leaves gaps of 20.
    for (int i = 0; i < 3; ++i) {
        auto& b = ui::createButton(
            canvas, names[i],
            RectDef::pinned({0.5f, 0}, {-230.0f + 230.0f * static_cast<float>(i), 60}, {210, 110}),
            {.label = titles[i],
             .color = ui::rgb(colors[i]),
             .fontSize = 36,
             .cornerRadius = 40,
             .onClick = [a = actions.moveToIsland, i] {
                 // Calling an empty std::function throws, so with no handler bound a tap does
                 // nothing. Both the handler and i are captured by value, so each button keeps its
                 // own island number after the loop ends.
                 if (a) a(i);
             }});
        out.islandButtons[static_cast<size_t>(i)] = b.gameObject().ref();
        b.gameObject().setActive(false);
    }

    auto& timer =
        ui::createImage(canvas, "Timer", RectDef::pinned({0.5f, 1}, {0, -250}, {400, 120}),
                        {.color = ui::rgba(0x8E44ADE0), .cornerRadius = 60, .raycastTarget = false});
    label(timer.gameObject(), "BoostLabel", RectDef::pinned({0, 0.5f}, {34, 0}, {150, 80}), "BOOST", 40);
    // The starting "120" matches the two minutes promised by the shoes and skateboard panels,
    // counted in seconds.
    out.timerText = refOf(&label(timer.gameObject(), "Timertxt",
                                 RectDef::pinned({1, 0.5f}, {-34, 0}, {130, 100}), "120", 64, kGold));
    out.timer = timer.gameObject().ref();
    timer.gameObject().setActive(false);
    // Holds the inactive timer and island buttons too, so a reader of the list has to allow for
    // entries that are not showing. The coin counter has no field of its own in TownUi and is
    // reachable only as the first entry here.
    out.hud = {counter.gameObject().ref(), out.exitButton, out.timer};
    for (const Ref<GameObject>& b : out.islandButtons) out.hud.push_back(b);

    // A corner radius of half the side turns the square into a circle, here 150 of 300 and 65 of
    // 130 for the knob. The knob is a child of the ring, so it moves along with it.
    auto& ring =
        ui::createImage(canvas, "IMG_Joystick_O", RectDef::pinned({0, 0}, {540, 480}, {300, 300}),
                        {.color = ui::rgba(0xFFFFFF55), .cornerRadius = 150, .raycastTarget = false});
    ui::createImage(ring.gameObject(), "IMG_Joystick_Knob", RectDef::pinned({0.5f, 0.5f}, {0, 0}, {130, 130}),
                    {.color = ui::rgba(0xFFFFFFD0),
                     .cornerRadius = 65,
                     .raycastTarget = false,
                     .shadowColor = ui::rgba(0x00000040),
                     .shadowOffset = {0, -6}});

    // The slots must keep the order given in TownUi: free cash, rolling shoes, skateboard.
    out.rewardPanels[0] =
        rewardPanel(canvas, "RewardPanelFreeCash", "FREE CASH", "Watch a short video for 600 coins.",
                    "cashReward", ui::rgb(0x43C465), actions.cashReward, out)
            .ref();
    out.rewardPanels[1] =
        rewardPanel(canvas, "RewardPanelRollingShoes", "ROLLING SHOES", "Roll faster for two minutes.",
                    "OnClickRollingShoesBtn", ui::rgb(0xFF7A1A), actions.rollingShoes, out)
            .ref();
    out.rewardPanels[2] =
        rewardPanel(canvas, "RewardPanelSkateBoard", "SKATEBOARD", "Skate faster for two minutes.",
                    "OnClickSkateBoardBtn", ui::rgb(0x8E44AD), actions.skateBoard, out)
            .ref();

    auto& dim =
        ui::createImage(canvas, "StartDialougePanel", RectDef::fill(), {.color = ui::rgba(0x0B1530A0)});
    // The card is a child of the dimming layer, so the one startDialogue reference shows or hides
    // both together.
    auto& card = ui::createImage(dim.gameObject(), "Card", RectDef::pinned({0.5f, 0.5f}, {0, 40}, {880, 980}),
                                 {.color = ui::rgb(0xFFFFFF),
                                  .cornerRadius = 64,
                                  .shadowColor = ui::rgba(0x00000070),
                                  .shadowOffset = {0, -14}});
    label(card.gameObject(), "Title", RectDef::pinned({0.5f, 1}, {0, -110}, {800, 130}), "WELCOME TO TOWN!",
          78, ui::rgb(0x43C465));
    ui::createText(card.gameObject(), "Message", RectDef::pinned({0.5f, 0.5f}, {0, 10}, {760, 440}),
                   {.text = "Drag anywhere to walk.\n\nStand on a pad to pay gold into a building.\n\n"
                            "Customers leave cash at finished buildings: walk to the stack to collect it.\n\n"
                            "Three buildings open the next island.",
                    .fontSize = 44,
                    .color = kTownInk,
                    .bestFit = true,
                    .minSize = 28,
                    .lineSpacing = 1.1f});
    ui::createButton(card.gameObject(), "OnClickStartDialougeBtn",
                     RectDef::pinned({0.5f, 0}, {0, 120}, {520, 150}),
                     {.label = "LET'S GO",
                      .color = ui::rgb(0x43C465),
                      .fontSize = 64,
                      .cornerRadius = 56,
                      .onClick = actions.closeStartDialogue});
    out.startDialogue = dim.gameObject().ref();
    dim.gameObject().setActive(false);

    // The gate to the harbour district, above the island buttons.
    auto& gate = ui::createButton(canvas, "GoToDelivery", RectDef::pinned({1, 0}, {-170, 250}, {300, 130}),
                                  {.label = "HARBOUR",
                                   .color = palette::kBlueDeep,
                                   .fontSize = 48,
                                   .cornerRadius = 50,
                                   .onClick = actions.goToDelivery});
    auto& sign =
        ui::createImage(gate.gameObject(), "GateSign", RectDef::pinned({0.5f, 1}, {0, 36}, {150, 56}),
                        {.color = ui::rgb(0xFFD400), .cornerRadius = 22, .raycastTarget = false});
    ui::createText(
        sign.gameObject(), "Label", RectDef::fill({4, 4, 4, 4}),
        {.text = "GATE", .fontSize = 34, .color = kTownInk, .bold = true, .bestFit = true, .minSize = 20});
    out.deliveryGate = gate.gameObject().ref();
    // Added separately because the gate is built after the list was first filled.
    out.hud.push_back(out.deliveryGate);
    GameObject& toDelivery = SceneRoad::of(scene.engine()).buildLoadingScreen(canvas, "Meta");
    // A name of its own tells this screen apart from the main menu's loading screen on the same
    // canvas.
    toDelivery.setName("LoadingDelivery");
    // Must be switched off right here, since showing the screen is what starts the load.
    toDelivery.setActive(false);
    out.loadingDelivery = toDelivery.ref();

    // Created last so that it covers everything else on the canvas when shown.
    GameObject& loading = SceneRoad::of(scene.engine()).buildLoadingScreen(canvas, "MainMenu");
    loading.setActive(false);
    out.loading = loading.ref();
    return out;
}

// The root carries the WorldAnchor, while everything visible hangs under the holder passed to it
// as content. The index only goes into the object name, and nothing checks it for duplicates.
PriceDisplay buildPriceDisplay(GameObject& canvas, int index, const std::string& title, glm::vec3 worldPoint,
                               const Ref<GameObject>& walker) {
    // If the layer is missing, the display goes straight onto the canvas, where it draws over the
    // controls made before it.
    GameObject* layer = canvas.find("PriceDisplays");
    GameObject& root = ui::createElement(layer ? *layer : canvas, "PriceDisplay" + std::to_string(index),
                                         bottomCentreAtPoint({340, 200}));
    GameObject& holder = ui::createElement(root, "Holder", RectDef::fill());
    auto& anchor = root.addComponent<WorldAnchor>();
    anchor.worldPoint = worldPoint;
    anchor.content = holder.ref();
    anchor.avoid = walker;
    // Lets touches through the whole display, so a walking drag can begin on top of one.
    holder.addComponent<ui::CanvasGroup>().blocksRaycasts = false;
    auto& display =
        ui::createImage(holder, "Display", RectDef::fill(),
                        {.color = ui::rgba(0x1B2433C8), .cornerRadius = 40, .raycastTarget = false});
    label(display.gameObject(), "Title", RectDef::pinned({0.5f, 1}, {0, -14}, {320, 50}), title, 34);
    PriceDisplay out;
    out.root = root.ref();
    // The bar starts empty, and the radius of 21 is half its height of 42, which rounds the ends
    // fully.
    out.fill = refOf(&ui::createBar(display.gameObject(), "fillImage",
                                    RectDef::pinned({0.5f, 0.5f}, {0, 6}, {300, 42}),
                                    {.fillAmount = 0,
                                     .trackColor = ui::rgba(0xFFFFFF40),
                                     .fillColor = kGold,
                                     .cornerRadius = 21,
                                     .inset = 4}));
    out.amount = refOf(&label(display.gameObject(), "AmountFilled",
                              RectDef::pinned({0.5f, 0}, {0, 16}, {320, 52}), "0/0$", 40, kGold));
    // Shares the bar's centre and is created after it, so the percentage reads on top of the fill.
    out.percent = refOf(&label(display.gameObject(), "FilledPercentage",
                               RectDef::pinned({0.5f, 0.5f}, {0, 6}, {300, 40}), "0%", 28));
    return out;
}

}  // namespace mr
