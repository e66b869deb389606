#include "menus/MenuScene.h"

#include "ads/Adscaller_Quenlark.h"
#include "menus/DialogBox.h"
#include "menus/MenuBuild.h"
#include "menus/MenuScreens.h"
#include "menus/RewardPanels.h"
#include "menus/UIScreenHandler.h"
#include "platform/core/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBuild.h"
#include "profile/SceneRoad.h"
#include "ui/GameArt.h"

namespace mr {

namespace {

using Type = UIScreenHandler::ScreenType;

// The order is the drawing order: later screens, the top bar and the dialogs lie over earlier ones.
void buildMenu(Scene& scene) {
    Engine& engine = scene.engine();
    registerGameArt(engine.resources());
    Engine::BuildScope build(engine);

    InventoryModel& model = buildMenuStage(scene);

    // The screens are laid out for the reference shape: a wide window, or one short of a banner's
    // strip, gives them room at the sides instead of squeezing their rows together.
    ui::Canvas& canvas = ui::createCanvas(scene, {.name = "MenuCanvas", .sortOrder = 10, .expand = true});
    auto& handler = canvas.gameObject().addComponent<UIScreenHandler>();
    handler.myCanvas = refOf(&canvas);
    MenuBuild b{engine, handler, canvas.gameObject(), refOf(&handler)};
    buildMainScreen(b);
    buildGarageScreen(b);
    buildModeScreen(b);
    buildStoreScreen(b);
    buildSettingsScreen(b);
    buildLevelScreen(b);
    buildWeaponStoreScreen(b, model);
    GameObject& loading = SceneRoad::of(engine).buildLoadingScreen(canvas.gameObject(), kRaceSceneName);
    loading.addComponent<ui::CanvasGroup>().alpha = 0.0f;
    b.addScreen(loading, "Loading", Type::Loading, false, false);
    buildExitScreen(b);
    buildTopBar(b);
    handler.GetDialogBox = refOf(&buildDialogPanel(b, "GetDialogBox"));
    handler.NotEnoughCash = refOf(&buildDialogPanel(b, "NotEnoughCash"));
    if (const UIScreenHandler::Screen* main = handler.screen(Type::Main); main && main->_Object)
        installRewardPanels(canvas.gameObject(), *main->_Object);
    GameObject& ad = canvas.gameObject().createChild("InterstetialAd");
    ad.setActive(false);
    ad.addComponent<Adscaller_Quenlark>();  // not forced: shows only for profiles with IsAllAds
    handler.InterstetialAd = ad.ref();
    installMenuTutorial(canvas.gameObject());
    auto& blocker =
        ui::createImage(canvas.gameObject(), "blocker", ui::RectDef::fill(), {.color = ui::rgba(0x00000001)});
    handler.blocker = blocker.gameObject().ref();
}

}  // namespace

void registerMenuScenes(Engine& engine) {
    engine.scenes().registerScene(kMenuScene, buildMenu);
}

}  // namespace mr
