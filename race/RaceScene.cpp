/*
 * Builds the race as one linked set of objects and lets an automation driver inspect or end it.
 * buildRaceScene creates the race controller first, then the camera, the HUD screens, the player
 * and the rivals, and links them by filling their Ref fields, so later blocks rely on objects made
 * above them. The HUD dressing and the level definitions come last because they take the wired
 * objects. The automation commands keep no race state of their own: they look up the current
 * GameController on each call and throw when there is none.
 */
#include "race/RaceScene.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "profile/IconsCanvas.h"
#include "race/AIController.h"
#include "race/CameraFollow.h"
#include "race/GameController.h"
#include "race/HoverBoardController.h"
#include "race/PlayerController.h"
#include "race/RaceServices.h"
#include "race/RacerBuilder.h"
#include "race/ShapeController.h"
#include "race/hud/GameplayUI.h"
#include "race/hud/RaceHud.h"
#include "race/hud/ShapeShiftButtons.h"
#include "race/hud/StartCamera.h"
#include "race/track/RaceContent.h"
#include "sound/SoundController.h"

namespace mr {

namespace {

// The active flag is set right at creation, so a screen, hint or effect passed false starts hidden
// until something activates it.
GameObject& child(GameObject& parent, const std::string& name, bool active = true) {
    GameObject& o = parent.engine().createObject(name, &parent);
    o.setActive(active);
    return o;
}

// An empty onClick is allowed and leaves the button without a listener. The returned reference
// lets a caller store a Ref to the button or put children under it.
ui::Button& button(GameObject& parent, const std::string& name, std::function<void()> onClick) {
    auto& b = child(parent, name).addComponent<ui::Button>();
    if (onClick) b.onClick.addListener(std::move(onClick));
    return b;
}

// Packs a 0 to 1 colour as 0xRRGGBBAA. The clamp keeps an out-of-range channel from spilling into
// its neighbour, and the added 0.5 rounds to nearest: {1.0, 0.8, 0.2, 1} becomes 255, 204, 51,
// 255, that is 0xFFCC33FF.
uint32_t rgbaOf(glm::vec4 c) {
    const glm::uvec4 b = glm::uvec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
    return (b.r << 24) | (b.g << 16) | (b.b << 8) | b.a;
}

// A super character's card: rays of its colour bursting from behind the runner, who stands on a
// lit floor near the bottom.
constexpr int kSuperCardSize = 256;

// Paints back to front: the dark rounded card, the rays, then the halo and the floor. deep is 45%
// of the colour; light moves it 55% of the way to white, so a channel of 0.2 becomes 0.09 in deep
// and 0.64 in light.
Image drawSuperCard(glm::vec4 color) {
    IconsCanvas c(kSuperCardSize);
    const glm::vec4 deep{glm::vec3(color) * 0.45f, 1.0f};
    const glm::vec4 light{glm::mix(glm::vec3(color), glm::vec3(1.0f), 0.55f), 1.0f};
    c.fill(IconShape::box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f), rgbaOf(deep));
    const glm::vec2 centre{0.5f, 0.45f};
    for (int i = 0; i < 12; ++i) {
        // Rays start every 30 degrees and are 13 wide, which leaves gaps of 17. Each is a triangle
        // reaching 0.9 from the centre, farther than the farthest card corner at about 0.74, so it
        // runs off the card and the intersection with the rounded box trims it to the edge.
        const float a = glm::radians(30.0f * i), b = a + glm::radians(13.0f);
        const glm::vec2 p{centre.x + 0.9f * std::cos(a), centre.y + 0.9f * std::sin(a)};
        const glm::vec2 q{centre.x + 0.9f * std::cos(b), centre.y + 0.9f * std::sin(b)};
        c.fill(IconShape::intersect(IconShape::polygon({centre, p, q}),
                                    IconShape::box({0.5f, 0.5f}, {0.5f, 0.5f}, 0.1f)),
               rgbaOf({glm::vec3(color), 0.55f}));
    }
    c.fill(IconShape::circle(centre, 0.3f), rgbaOf({glm::vec3(light), 0.5f}));
    c.fill(IconShape::ellipse({0.5f, 0.86f}, {0.3f, 0.06f}), rgbaOf({glm::vec3(light), 0.9f}));
    return c.take();
}

}  // namespace

void buildRaceScene(Scene& scene, const LevelSet& levels, const RaceSceneDef& def) {
    Engine& engine = scene.engine();
    // Held for the whole build, so components do not wake while the Refs between them are still
    // being filled in.
    Engine::BuildScope scope(engine);

    GameObject& gcObject = scene.createObject("GameController");
    auto& gc = gcObject.addComponent<GameController>();
    buildSoundController(scene.engine());  // stays only when no persistent one exists

    GameObject& cameraObject = scene.createObject("Main Camera");
    // The race camera is the scene's main camera: the map paints its sky, the driver reports it.
    cameraObject.setTag(kMainCameraTag);
    // The UI layer holds the models the panels preview with cameras of their own.
    cameraObject.addComponent<Camera>().cullingMask = kAllLayers & ~layerBit(kUILayer);
    auto& follow = cameraObject.addComponent<CameraFollow>();
    // Behind the player and half a lane towards the rivals, so one running level with the player
    // or a few metres ahead is on a portrait screen beside it.
    follow.offset = {kLaneSpacing / 2.0f, 6.0f, -10.0f};
    cameraObject.transform().setEulerAngles({22.0f, 0.0f, 0.0f});

    // HUD screens; every control is named after the operation it calls.
    GameObject& canvas = scene.createObject("Canvas");
    auto& ui = canvas.addComponent<GameplayUI>();
    // Start is the one screen built active; HUD and End wait hidden. The Screens table below ties
    // each object to its name and enum value, so a new screen needs an entry there too.
    GameObject& startScreen = child(canvas, "Start");
    GameObject& hud = child(canvas, "HUD", false);
    GameObject& endScreen = child(canvas, "End", false);
    ui.Screens = {{"Start", GameplayUI::ScreenName::Start, startScreen.ref()},
                  {"HUD", GameplayUI::ScreenName::HUD, hud.ref()},
                  {"End", GameplayUI::ScreenName::End, endScreen.ref()}};
    // Button handlers capture a Ref and test it before the call, so a tap does nothing once the
    // controller is gone. A plain reference to gc would dangle in that case.
    Ref<GameController> gcRef = gc.ref<GameController>();
    button(startScreen, "OnTapToPlay", [gcRef] {
        if (gcRef) gcRef->OnTapToPlay();
    });
    gc.LevelText = child(startScreen, "LevelText").ref();
    ui.missionTitle = child(hud, "missionTitle").ref();
    ui.missionDescription = child(hud, "missionDescription").ref();
    ui.gems = child(hud, "gems").ref();
    ui.cash = child(hud, "cash").ref();
    // Nested under the cash object, so ui.cash has to be assigned before this line dereferences
    // it.
    ui.cashTxt = child(*ui.cash, "cashTxt").ref();
    gc.SettingsButton = child(hud, "SettingsButton").ref();
    gc.gameUI = ui.ref<GameplayUI>();

    // The intro presenter types the level's texts on the Start screen.
    GameObject& intro = scene.createObject("IntroCamera");
    auto& introFollow = intro.addComponent<GD::CameraFollow>();
    // One intro view per environment map: behind and above the start, looking up the track.
    for (const char* map : {"Default", "Snow", "Sand"})
        introFollow.Offsets.push_back({map, {4.0f, 3.0f, -7.0f}, 0.0f});
    // The presenter sits on the Start screen but also reaches the intro camera's follow component
    // and, through gameEnd, an object on the End screen.
    auto& presenter = startScreen.addComponent<StartCamera>();
    presenter.follow = introFollow.ref<GD::CameraFollow>();
    presenter.titleText = child(startScreen, "titleText").ref();
    presenter.messageText = child(startScreen, "messageText").ref();
    presenter.cashRewardText = child(startScreen, "cashRewardText").ref();
    presenter.goldRewardText = child(startScreen, "goldRewardText").ref();
    presenter.gameEnd = child(endScreen, "gameEnd").ref();

    GameObject& panel = child(canvas, "superCharacterPanel", false);
    button(panel, "OnClickSuperCharacterWatchVideo", [gcRef] {
        if (gcRef) gcRef->OnClickSuperCharacterWatchVideo();
    });
    button(panel, "OnClickSuperCharacterNoThanks", [gcRef] {
        if (gcRef) gcRef->OnClickSuperCharacterNoThanks();
    });
    gc.superCharacterPanel = panel.ref();
    gc.superCharacterCard = child(panel, "superCharacterCard").addComponent<ui::Image>().ref<ui::Image>();
    // The index into this array ties a super character's parts together: card name, sprite slot
    // and material i all belong to colour i. The loop appends one entry to each of the three lists
    // per pass, a null sprite included, to keep them the same length.
    const glm::vec4 superColors[] = {{1.0f, 0.8f, 0.2f, 1},
                                     {0.9f, 0.3f, 0.9f, 1},
                                     {0.3f, 0.9f, 1.0f, 1},
                                     {1.0f, 0.4f, 0.2f, 1},
                                     {0.5f, 1.0f, 0.4f, 1}};
    for (int i = 0; i < 5; ++i) {
        // Drawn once per process and shared, and only when the offer first shows its card: the
        // five of them were most of the first race's load.
        const std::string card = "SuperCharacterCards/" + std::to_string(i);
        // The card name is the key that stops a rebuilt scene from registering the image again.
        // The drawing callback copies its colour because it can run after this function, and the
        // array with it, is gone.
        if (!engine.resources().exists(card))
            engine.resources().registerSharedImage(card, kSuperCardSize, kSuperCardSize,
                                                   [color = superColors[i]] { return drawSuperCard(color); });
        gc.superCharacterCards.push_back(card);
        gc.superCharactersSprites.push_back(nullptr);
        gc.superCharactersMaterials.push_back(
            makeMaterial(superColors[i], "SuperCharacter" + std::to_string(i)));
    }

    // Racers.
    const int lanes = def.withAI ? 4 : 1;
    BuiltRacer player = buildRacer(engine, {.name = "Player", .start = {0, 0, 0}});
    // buildRacer fills player only when the definition's ai flag is off and leaves it null for a
    // computer racer, so this dereference depends on the definition above not setting ai.
    PlayerController& pc = *player.player;
    pc.cam = follow.ref<CameraFollow>();
    follow.target = player.shape(Shapes::Human)->ref();
    gc.HumanController = refOf(player.shape(Shapes::Human)->getComponent<ShapeController>());
    // Finds the mesh child by the name buildShape gives it; renaming "Model" there would break
    // this lookup.
    gc.superCharacterMesh = refOf(player.shape(Shapes::Human)->find("Model")->getComponent<MeshRenderer>());
    // The end effect hangs on the racer's root and so does not depend on which shape is active,
    // while the super speed effect belongs to the human shape.
    gc.EndParticles = child(*player.root, "EndParticles", false).ref();
    gc.superSpeedParticles = child(*player.shape(Shapes::Human), "superSpeedParticles", false).ref();
    pc.PositionSlider = child(hud, "PositionSlider").addComponent<ui::Slider>().ref<ui::Slider>();
    pc.adBalloon = scene.createObject("adBalloon").ref();
    // The board's controller needs the camera object itself, unlike the player, which gets the
    // CameraFollow component.
    if (auto* board = player.shape(Shapes::HoverBoard)->getComponent<HoverBoardController>())
        board->cam = cameraObject.ref();

    GameObject& buttonsObject = child(hud, "ShapeShiftButtons");
    auto& buttons = buttonsObject.addComponent<ShapeShiftButtons>();
    // The buttons and the player point at each other, and the race controller points at the
    // buttons. Refs allow this cycle because none of the three owns another.
    buttons._playerController = pc.ref<PlayerController>();
    pc.shapeShiftButtons = buttons.ref<ShapeShiftButtons>();
    gc.shapeShiftButtons = buttons.ref<ShapeShiftButtons>();
    Ref<ShapeShiftButtons> buttonsRef = buttons.ref<ShapeShiftButtons>();
    for (int i = 0; i < 3; ++i) {
        // i is captured by value, since the handler runs long after the loop. Names count from 1
        // while i counts from 0, so the button called OnClickShape1 is the one with i == 0.
        auto& b = button(buttonsObject, "OnClickShape" + std::to_string(i + 1), [buttonsRef, i] {
            if (!buttonsRef) return;
            if (i == 0) buttonsRef->OnClickShape1();
            if (i == 1) buttonsRef->OnClickShape2();
            if (i == 2) buttonsRef->OnClickShape3();
        });
        buttons.BgImages.push_back(b.ref<ui::Button>());
        GameObject& hand = child(b.gameObject(), "handHint", false);
        // The same hint object goes into the buttons' list and the player's tutorial list, so
        // index i means the same button in both, and hiding a hint through one list hides it for
        // the other.
        buttons.handHints.push_back(hand.ref());
        pc.handTutorialsObjs.push_back(hand.ref());
    }
    Ref<PlayerController> pcRef = pc.ref<PlayerController>();
    GameObject& boost = child(hud, "superSpeed", false);
    Ref<GameObject> boostRef = boost.ref();
    // The handler passes the boost button's own object to the player, so it keeps a Ref to that
    // object beside the one to the player.
    button(boost, "SwitchToSuperSpeed", [pcRef, boostRef] {
        if (pcRef) pcRef->SwitchToSuperSpeed(boostRef.get());
    });
    gc.superSpeed = boost.ref();

    if (def.withAI) {
        const char* names[] = {"AIBlue", "AIGreen", "AIRed"};
        const glm::vec4 colors[] = {{0.2f, 0.3f, 1.0f, 1}, {0.2f, 0.9f, 0.3f, 1}, {1.0f, 0.25f, 0.2f, 1}};
        // Pointers to the three named fields let the loop fill them by index. names, colors and
        // slots must stay in the same order, or a rival would land in another one's field.
        Ref<AIController>* slots[] = {&buttons._AiBlueController, &buttons._AiGreenController,
                                      &buttons._AiRedController};
        for (int i = 0; i < 3; ++i) {
            // The player holds lane 0, so rivals begin one lane over: with a spacing of 4 they
            // start at x = 4, 8 and 12.
            RacerDef d{
                .name = names[i], .ai = true, .start = {(i + 1) * def.laneSpacing, 0, 0}, .color = colors[i]};
            // Overrides the running speed for rivals alone; the player keeps the default of
            // RacerDef, and so do the rivals' other shapes.
            d.humanSpeed = 5.5f;
            BuiltRacer ai = buildRacer(engine, d);
            // Needs the player to exist already, which is why the rivals are built after it.
            ai.ai->player = pc.ref<PlayerController>();
            *slots[i] = ai.ai->ref<AIController>();
        }
    }

    dressRaceHud(scene, gc);
    // The aggregate hands over the same lane count and spacing the racers were placed with, so
    // tracks and starting positions line up.
    addLevelDefinitions(
        scene, levels,
        {.gc = gc, .buttons = buttons, .player = pc, .lanes = lanes, .laneSpacing = def.laneSpacing});
}

void registerRaceScenes(Engine& engine) {
    // The game's race takes its modes and levels from assets/levels/ and brings the map scenes.
    registerRaceContent(engine);
}

namespace {
// Shared by the player and the rivals so both report the same keys. Without a body the speed is 0;
// without an active shape the position key is left out, so a reader must test for it.
nlohmann::json racerState(GameObject* shape, Shapes s, float distance, const Rigidbody* rb) {
    nlohmann::json j;
    j["shape"] = std::string(shapeName(s));
    j["distance"] = distance;
    j["speed"] = rb ? rb->speed() : 0.0f;
    if (shape) {
        glm::vec3 p = shape->transform().position();
        j["position"] = {p.x, p.y, p.z};
    }
    return j;
}
}  // namespace

// The commands capture engine by reference, so the engine must outlive the driver's use of them.
// They can be installed before a race is loaded, because the controller is looked up when a
// command runs.
void installRaceAutomation(Engine& engine, AutomationDriver& driver) {
    driver.addCommand("race", [&engine](const nlohmann::json&) {
        GameController* gc = GameController::instanceOrNull(engine);
        if (!gc) throw AutomationError("no race is loaded; load the scene \"Race\" first");
        nlohmann::json out;
        out["level"] = RaceServices::of(engine).SelectedLevel();
        out["bonus"] = gc->isBonusLevel();
        out["isGamePaused"] = gc->isGamePaused;
        out["IsGameEnd"] = gc->IsGameEnd;
        out["IsGameWin"] = gc->IsGameWin;
        out["position"] = gc->position;
        out["finalPosition"] = gc->finalPosition;
        if (gc->gameUI) out["screen"] = screenNameText(gc->gameUI->current);
        if (PlayerController* p = engine.findObjectOfType<PlayerController>(true)) {
            GameObject* active = p->newShapeObject.get();
            // Straight-line distance from the start, not length along the track: 3 m sideways and
            // 4 m forward reads as 5. With no current shape object it is 0.
            float d = active ? glm::distance(p->startingPoint, active->transform().position()) : 0.0f;
            out["player"] = racerState(active, p->currentShape, d, p->rb);
            out["player"]["isSwitching"] = p->isSwitching;
            out["player"]["toFinish"] = p->ActualDistance - d;  // straight-line metres, 0 when unknown
        }
        // Stays an empty array when the race has no rivals, so the "ai" key is always present,
        // while "player" appears only when a player is found.
        nlohmann::json ais = nlohmann::json::array();
        for (AIController* ai : engine.findObjectsOfType<AIController>(true)) {
            GameObject* active = ai->newShapeObject.get();
            float d = active ? glm::distance(ai->startingPoint, active->transform().position()) : 0.0f;
            nlohmann::json j = racerState(active, ai->currentShape, d, ai->rb);
            j["name"] = ai->gameObject().name();
            j["finished"] = ai->finished;
            j["active"] = ai->gameObject().activeSelf();
            ais.push_back(j);
        }
        out["ai"] = ais;
        return out;
    });
    // Ends the running race as the count-down does (GameController::OnGameEnd after a delay), with
    // the result and, for a win, the place the player is given: the loss, the level skip and the
    // wrap after the last level can be driven without racing.
    driver.addCommand("endRace", [&engine](const nlohmann::json& request) {
        GameController* gc = GameController::instanceOrNull(engine);
        if (!gc) throw AutomationError("no race is loaded; load the scene \"Race\" first");
        // The checks from here to the seconds range come before the first write to gc, so a
        // rejected request leaves the race as it was.
        if (gc->IsGameEnd) throw AutomationError("the race has already ended");
        // The contains test has to come first: indexing a const json object with a missing key is
        // undefined behaviour.
        if (!request.contains("win") || !request["win"].is_boolean())
            throw AutomationError("endRace needs a boolean \"win\"");
        const bool win = request["win"].get<bool>();
        // Without a place, a win counts as first and a loss as fourth, the last place among four
        // racers.
        const int place = request.value("place", win ? 1 : 4);
        if (place < 1 || place > 4) throw AutomationError("place is 1 to 4");
        const float seconds = request.value("seconds", 1.5f);
        // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
        if (!(seconds >= 0.0f && seconds <= 60.0f)) throw AutomationError("seconds is 0 to 60");
        gc->finalPosition = place;
        // Raises the running position to the requested place but never lowers it: place 3 turns
        // position 1 into 3, while place 1 leaves position 4 alone. Both fields are set before
        // OnGameEnd starts the ending.
        gc->position = std::max(gc->position, place);
        gc->OnGameEnd(seconds, win);
        return nlohmann::json{{"ok", true}, {"win", win}, {"place", place}, {"seconds", seconds}};
    });
}

}  // namespace mr
