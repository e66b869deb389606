/*
 * Registers the flow's scenes and connects them to the rest of the game through hooks. Start-up
 * creates the long-lived objects, then the loading panel with the consent question on top; the
 * loader leads to the menu, and the menu's own loader to the race. When the race scene arrives, a
 * scene listener picks its map and fits the results screen and the loader into the HUD's screens.
 * The front end and the race reach this code through SceneRoad and RaceServices, so neither has to
 * know these classes. The automation commands read the same live objects.
 */
#include "flow/FlowScenes.h"

#include "ads/AdRouter.h"
#include "ads/AdServices.h"
#include "ads/Adscaller_Quenlark.h"
#include "ads/PrivacyPolicy.h"
#include "flow/FlowScreens.h"
#include "flow/Loading.h"
#include "flow/MissionEnd.h"
#include "flow/SaveNotice.h"
#include "flow/SceneHandler.h"
#include "flow/ScreenFader.h"
#include "flow/StartUp.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiBuild.h"
#include "profile/Controller.h"
#include "profile/GameData.h"
#include "profile/SceneRoad.h"
#include "race/GameController.h"
#include "race/RaceServices.h"
#include "race/hud/GameplayUI.h"
#include "race/track/EnvironmentMaps.h"
#include "sound/SoundController.h"
#include "ui/Palette.h"

namespace mr {

void TestScene::start() {
    engine().scenes().loadScene("MainMenu", LoadSceneMode::Single);
}

namespace {

// The tag is what marks this object as the main camera. Scenes made here differ in the clear
// colour, which is the background wherever nothing else is drawn.
void camera(Scene& scene, glm::vec4 clear) {
    GameObject& cam = scene.createObject("Main Camera");
    cam.setTag(kMainCameraTag);
    cam.transform().setPosition({0.0f, 9.0f, -14.0f});
    cam.transform().lookAt({0.0f, 0.0f, 6.0f});
    cam.addComponent<Camera>().clearColor = clear;
}

void buildStartup(Scene& scene) {
    Engine& engine = scene.engine();
    // A missing profile is reported but does not stop the scene; the steps below that need one
    // test for it themselves.
    if (!Controller::Instance)
        MR_LOG_ERROR("FLOW: Startup found no profile; call setupProfile before loading the start-up scene");
    // The ad router first, as the SDKs initialise before anything asks them.
    buildAdServices(scene);
    scene.createObject("SceneHandler").addComponent<SceneHandler>();
    // Sound, fader and save notice outlive the scene, so each is built just when its Instance is
    // still empty. Without the test a second visit to Startup would add a second copy of each.
    if (!SoundController::Instance) {
        SoundController& sound = buildSoundController(engine);
        // One sound object for the run: the start-up music goes on in the menu.
        engine.scenes().dontDestroyOnLoad(sound.gameObject());
    }
    // The profile's hooks are set once and left alone if something else has already filled them.
    // They look up SoundController::Instance at the time of the call instead of capturing the
    // object, so a setting changed while no sound object exists is simply not passed on.
    if (Controller* profile = Controller::Instance) {
        if (!profile->applyMusic)
            profile->applyMusic = [](bool on) {
                if (SoundController::Instance) SoundController::Instance->SetMusic(on);
            };
        if (!profile->applySoundEffect)
            profile->applySoundEffect = [](bool on) {
                if (SoundController::Instance) SoundController::Instance->SetSoundEffect(on);
            };
    }
    if (!ScreenFader::Instance) engine.scenes().dontDestroyOnLoad(buildScreenFader(engine).gameObject());
    if (!SaveNotice::Instance) engine.scenes().dontDestroyOnLoad(buildSaveNotice(engine).gameObject());
    camera(scene, palette::kNight);

    GameObject& canvas = ui::createCanvas(scene, {.name = "SplashCanvas", .sortOrder = 10}).gameObject();
    // A short breath before the bar: a returning player reaches a usable menu within a second.
    Loading& loader = buildLoadingPanel(
        canvas,
        {.target = "MainMenu", .startDelay = 0.1f, .ShowAppOpen = true, .SplashEvent = true, .splash = true},
        true);
    // The panel is visible but its loader must stand still while the question is open, so the
    // component is disabled and not the object.
    loader.setEnabled(false);  // the consent step enables it
    // StartUp goes on the same object as the loader, and the consent panel becomes a child of it.
    // The question therefore covers the loading screen and goes away together with it.
    loader.gameObject().addComponent<StartUp>();
    buildConsentPanel(loader.gameObject(), loader);
}

void buildRestart(Scene& scene) {
    camera(scene, palette::kNight);
    GameObject& canvas = ui::createCanvas(scene, {.name = "RestartCanvas", .sortOrder = 10}).gameObject();
    // The panel is built active, so this scene needs no button or other trigger to move on to the
    // race.
    buildLoadingPanel(canvas, {.target = kRaceScene}, true);
}

void buildTestScene(Scene& scene) {
    scene.createObject("TestScene").addComponent<TestScene>();
}

// Stand-in front door for a build whose menu room registers no "MainMenu": the level, the purse and a
// play control that loads the race.
void buildMainMenu(Scene& scene) {
    Engine& engine = scene.engine();
    camera(scene, ui::rgb(0x8FD3FF));
    // The map needs both the handler that loads it and the profile that names it; without either,
    // the menu shows on the plain clear colour.
    if (SceneHandler::Instance && Controller::Instance)
        SceneHandler::Instance->LoadMap(Controller::Instance->selectedEnvironment());
    GameObject& canvas = ui::createCanvas(scene, {.name = "MenuCanvas", .sortOrder = 10}).gameObject();
    Controller* profile = Controller::Instance;
    // SelectedLevel counts from 0 while players count from 1, so index 4 reads "Level 5". Without
    // a profile the menu shows level 1 and no gold.
    const int level = profile ? profile->SelectedLevel() + 1 : 1;
    const int gold = profile ? profile->Gold() : 0;
    auto& top = ui::createImage(canvas, "TopBar",
                                ui::RectDef::pinned({0.5f, 1.0f}, {0.0f, -90.0f}, {1000.0f, 130.0f}),
                                {.color = ui::rgba(0x00000070), .cornerRadius = 60.0f});
    ui::createText(top.gameObject(), "GoldText", ui::RectDef::fill({40, 40, 10, 10}),
                   {.text = "Gold " + Controller::GetArrangeAmount(std::to_string(gold)),
                    .fontSize = 56.0f,
                    .color = palette::kGold,
                    .alignment = ui::TextAnchor::MiddleLeft,
                    .bold = true});
    ui::createText(canvas, "Title", {.position = {0.0f, 520.0f}, .size = {1000.0f, 220.0f}},
                   {.text = "MORPH RALLY",
                    .fontSize = 150.0f,
                    .color = palette::kWhite,
                    .bold = true,
                    .bestFit = true,
                    .outlineColor = ui::rgba(0x0B1530C0),
                    .outlineWidth = 5.0f});
    ui::createText(canvas, "LevelText", {.position = {0.0f, 330.0f}, .size = {800.0f, 110.0f}},
                   {.text = "Level " + std::to_string(level),
                    .fontSize = 80.0f,
                    .color = palette::kWhite,
                    .bold = true,
                    .outlineColor = ui::rgba(0x0B1530C0)});
    // PLAY does not load the race itself. It activates this panel, whose loader already has the
    // race as its target.
    Loading& loading = buildLoadingPanel(canvas, {.target = kRaceScene});
    Ref<Loading> load = refOf(&loading);
    ui::createButton(canvas, "OnPlayButton", {.position = {0.0f, -560.0f}, .size = {640.0f, 190.0f}},
                     {.label = "PLAY",
                      .color = palette::kGreen,
                      .fontSize = 96.0f,
                      .cornerRadius = 60.0f,
                      .onClick = [load] {
                          if (!load) return;
                          if (SoundController::Instance) SoundController::Instance->Click(1);
                          load->gameObject().setActive(true);
                      }});
    (void)engine;
}

// Stand-in idle town for a build with no "Meta" of its own: a way back to the menu.
void buildMeta(Scene& scene) {
    camera(scene, ui::rgb(0xA8E6A1));
    GameObject& canvas = ui::createCanvas(scene, {.name = "MetaCanvas", .sortOrder = 10}).gameObject();
    ui::createText(canvas, "Title", {.position = {0.0f, 300.0f}, .size = {1000.0f, 300.0f}},
                   {.text = "TOWN\nunder construction",
                    .fontSize = 110.0f,
                    .color = palette::kWhite,
                    .bold = true,
                    .outlineColor = ui::rgba(0x0B1530C0)});
    // The same arrangement as in the menu: the button activates a panel whose target is set in
    // advance, here the way back.
    Loading& loading = buildLoadingPanel(canvas, {.target = "MainMenu"});
    Ref<Loading> load = refOf(&loading);
    ui::createButton(canvas, "OnBackButton", {.position = {0.0f, -500.0f}, .size = {600.0f, 170.0f}},
                     {.label = "BACK TO MENU", .color = palette::kBlue, .fontSize = 64.0f, .onClick = [load] {
                          if (load) load->gameObject().setActive(true);
                      }});
}

// The race scene gets its results screen on the End screen, and its map, when it loads.
void onSceneLoaded(Scene& scene, LoadSceneMode mode) {
    // The race's banner stays in the race: the menu's screens are laid out for the whole window.
    if (mode == LoadSceneMode::Single && scene.name() == "MainMenu")
        AdRouter::of(scene.engine()).HideBanner();
    // Maps and other scenes also come through this listener. From here on it deals with the race
    // loaded as the single scene and nothing else.
    if (mode != LoadSceneMode::Single || scene.name() != kRaceScene) return;
    Engine& engine = scene.engine();
    if (SceneHandler::Instance) {
        int map = Controller::Instance ? Controller::Instance->selectedEnvironment() : 0;
        const int maps = static_cast<int>(SceneHandler::Instance->mapsName.size());
        // Wraps the number into the list of maps, negative numbers included: with 3 maps, 4
        // becomes 1, and -1 becomes (-1 + 3) % 3 = 2. An empty list takes 0 and avoids a remainder
        // by zero.
        SceneHandler::Instance->LoadMap(maps > 0 ? ((map % maps) + maps) % maps : 0);
    }
    GameplayUI* hud = engine.findObjectOfType<GameplayUI>(true);
    // The pause button's interstitial trigger; not forced, so only IsAllAds profiles see it.
    if (GameObject* caller = hud ? hud->adsCaller.get() : nullptr;
        caller && !caller->getComponent<Adscaller_Quenlark>())
        caller->addComponent<Adscaller_Quenlark>();
    // A race scene that brings its own results screen keeps it. Its loading screen is then left as
    // it is too, because the loader is fitted further down.
    if (engine.findObjectOfType<MissionEnd>(true)) return;
    GameObject* endScreen = nullptr;
    GameObject* loadingScreen = nullptr;
    if (hud)
        for (auto& s : hud->Screens) {
            if (s.Name == GameplayUI::ScreenName::End) endScreen = s.Object.get();
            if (s.Name == GameplayUI::ScreenName::Loading) loadingScreen = s.Object.get();
        }
    // endScreen can be set just through the HUD's list, so past this test hud is known to exist
    // and is used without another check.
    if (!endScreen) {
        MR_LOG_ERROR(
            "FLOW: the race scene has no End screen on its GameplayUI; the results screen is not shown");
        return;
    }
    Engine::BuildScope build(engine);
    // The HUD's Loading screen gets the loader: it runs whenever the HUD shows that screen (home,
    // town, results), and the HUD writes its target through its loading hook.
    Loading* loading = loadingScreen ? loadingScreen->getComponentInChildren<Loading>(true) : nullptr;
    // A loader already inside the Loading screen is reused and the HUD's hook is not touched.
    // Otherwise the new one starts with the target the HUD holds now, and the hook carries later
    // changes to it.
    if (loadingScreen && !loading) {
        loading = &buildLoadingPanel(*loadingScreen, {.target = hud->loadingTarget}, true);
        hud->loading = [l = refOf(loading)](const std::string& target) {
            if (l) l->SetScreen(target);
        };
    }
    // loading may still be null here, when the HUD has no Loading screen; the results builder then
    // makes a loader of its own.
    MissionEnd& end = buildResultsScreen(*endScreen, loading);
    end.gameUI = refOf(hud);
}

}  // namespace

// Fills the hooks on the engine's SceneRoad, replacing what they held. They capture nothing and
// find the scene handler at the time of the call, so this can run before any scene exists.
void installSceneRoad(Engine& engine) {
    SceneRoad::Hooks& road = SceneRoad::of(engine).hooks;
    road.loadMap = [](int map, std::function<void()> whenLoaded) {
        SceneHandler* handler = SceneHandler::Instance;
        // With no handler there is no map to wait for, so the callback runs at once; otherwise a
        // caller that goes on from whenLoaded would hang.
        if (!handler) {
            if (whenLoaded) whenLoaded();
            return;
        }
        // The callback is queued before LoadMap is called, so it is already in the list even if
        // the map finishes loading within that call.
        if (whenLoaded) handler->OnLoadLevel.push_back(std::move(whenLoaded));
        handler->LoadMap(map);
    };
    road.buildLoadingScreen = [](GameObject& parent, const std::string& target) -> GameObject& {
        return buildLoadingPanel(parent, {.target = target}).gameObject();
    };
    road.setLoadingTarget = [](GameObject& screen, const std::string& target) {
        // screen has to be the panel that buildLoadingScreen returned, as the loader sits on that
        // very object. For a parent or child of it the lookup finds nothing and the call has no
        // effect.
        if (auto* loader = screen.getComponent<Loading>()) loader->SetScreen(target);
    };
    road.enableLoading = [](GameObject& screen, bool enabled) {
        if (auto* loader = screen.getComponent<Loading>()) loader->setEnabled(enabled);
    };
}

// Call this after the rooms that bring their own "MainMenu" or "Meta": the simple versions are
// registered where the name is still free at this moment.
void registerFlowScenes(Engine& engine) {
    installSceneRoad(engine);
    SceneManager& scenes = engine.scenes();
    scenes.registerScene(kStartupScene, buildStartup);
    scenes.registerScene("Restart", buildRestart);
    scenes.registerScene("TestScene", buildTestScene);
    if (!scenes.hasScene("MainMenu")) scenes.registerScene("MainMenu", buildMainMenu);
    if (!scenes.hasScene("Meta")) scenes.registerScene("Meta", buildMeta);
    // The maps the scene handler loads under the menu and the race.
    registerEnvironmentMaps(engine);
    // The listener is added along with the scenes, before the first of them is loaded, so a race
    // entered by any route gets its results screen.
    scenes.addSceneLoadedListener(onSceneLoaded);
    RaceServices& race = RaceServices::of(engine);
    race.sceneHandlerSetActive = [] {
        if (SceneHandler::Instance) SceneHandler::Instance->SetAcive();
    };
    // The action does the real work behind the fade. Without a fader it still has to run, or the
    // race would wait for a change that never comes.
    race.screenFade = [](std::function<void()> action) {
        if (ScreenFader::Instance)
            ScreenFader::Instance->Fade(std::move(action));
        else if (action)
            action();
    };
    // Captures the engine by reference, as the automation commands below do, so the engine has to
    // outlive the hook.
    race.showBanner = [&engine] { AdRouter::of(engine).ShowBanner(); };
}

// Both commands look their objects up afresh on each request, as scene changes replace them
// between two calls.
void installFlowAutomation(Engine& engine, AutomationDriver& driver) {
    driver.addCommand("flow", [&engine](const nlohmann::json&) {
        nlohmann::json out = {{"ok", true}};
        Scene* active = engine.scenes().activeScene();
        out["activeScene"] = active ? active->name() : "";
        nlohmann::json loaded = nlohmann::json::array();
        for (Scene* s : engine.scenes().loadedScenes()) loaded.push_back(s->name());
        out["scenes"] = loaded;
        // The loading and results entries are present just when such an object is found. A script
        // should test for the key and not expect empty values.
        if (auto* l = engine.findObjectOfType<Loading>()) {
            out["loading"] = {
                {"target", l->target}, {"bar", l->bar()}, {"percentage", Loading::formatPercent(l->bar())}};
        }
        if (auto* end = engine.findObjectOfType<MissionEnd>()) {
            out["results"] = {{"tempGold", end->tempGold},
                              {"xps", end->xps},
                              {"multiplier", end->intreward},
                              {"multiplyableCash", end->MultiplyableCash},
                              {"needleRunning", end->IsNeedleRunning()},
                              {"levelComplete", end->LevelComplete}};
        }
        if (auto* prefs = engine.system<PrefsStore>())
            out["consent"] = prefs->hasKey(PrivacyPolicy::kKey) ? prefs->getString(PrivacyPolicy::kKey) : "";
        return out;
    });
    driver.addCommand("needle", [&engine](const nlohmann::json& request) {
        auto* end = engine.findObjectOfType<MissionEnd>();
        // Tested before the position is read, so a request made at the wrong time reports the
        // missing screen and not a bad number.
        if (!end || !end->NeddleTransforms)
            throw AutomationError("no results screen with a needle is showing");
        const float x = static_cast<float>(numberField(request, "x", -10000.0, 10000.0));  // canvas units
        end->SetNeedle(x);
        // The multiplier is worked out from the requested x, not read back from the needle, so the
        // reply does not depend on a swing that is still running.
        return nlohmann::json{{"ok", true}, {"multiplier", MissionEnd::MultiplierFor(x)}};
    });
}

}  // namespace mr
