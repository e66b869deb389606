// The real road with this menu in place of the flow's stand-in: start-up, consent, the menu with
// its map behind it, play -> level -> card -> weapon store -> race on the real race scene.

#include <gtest/gtest.h>

#include "flow/FlowScenes.h"
#include "flow/SceneHandler.h"
#include "menus/MainMenuTutorial.h"
#include "menus/MenuScene.h"
#include "menus/UIScreenHandler.h"
#include "platform/automation/AutomationDriver.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneManager.h"
#include "profile/Controller.h"
#include "profile/ProfileSetup.h"
#include "race/AIController.h"
#include "race/CameraFollow.h"
#include "race/GameController.h"
#include "race/PlayerController.h"
#include "race/RaceScene.h"
#include "race/RaceServices.h"
#include "race/hud/GameplayUI.h"
#include "race/hud/ShapeShiftButtons.h"
#include "race/track/EnvironmentMaps.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/DrivenGame.h"

namespace mr::menutest {
namespace {

using nlohmann::json;

class MenuRoad : public test::DrivenGame {
protected:
    MenuRoad()
        : DrivenGame({.world = {.prefix = "mr-menuroad", .offline = false, .adRouter = true},
                      .menu = true,
                      .startUp = false}) {}
    // These roads go past the menu's tutorials, which have tests of their own.
    void stopTutorials() {
        for (MainMenuTutorial* t : engine->findObjectsOfType<MainMenuTutorial>()) t->Stop();
    }
    // A tap, and the half second the screen it opens takes to come in.
    void tap(const std::string& path) {
        send({{"cmd", "tap"}, {"path", path}});
        send({{"cmd", "step"}, {"seconds", 0.5}});
    }
};

TEST_F(MenuRoad, FromStartUpThroughTheMenuIntoTheRace) {
    engine->scenes().loadScene(kStartupScene);
    send({{"cmd", "step"}, {"seconds", 1.0}});
    tap("PrivacyPolicyAccepted");
    ASSERT_TRUE(
        stepUntil([&] { return UIScreenHandler::Instance && UIScreenHandler::Instance->started(); }, 20.0f));
    ASSERT_TRUE(SceneHandler::Instance);
    send({{"cmd", "step"}, {"seconds", 1.0}});
    ASSERT_EQ(SceneHandler::Instance->LoadedScenes.size(), 1u) << "the level's map stands behind the menu";
    EXPECT_TRUE(loaded(SceneHandler::Instance->LoadedScenes.front()));
    stopTutorials();
    tap("MenuCanvas/Main/OnPlayButton");
    tap("MenuCanvas/Weapon/OnLevelButton");
    tap("Level1");
    EXPECT_EQ(send({{"cmd", "menu"}}).value("screen", ""), "WeaponStore");
    tap("MenuCanvas/WeaponStore/Next");
    EXPECT_TRUE(stepUntil([&] { return loaded("Race"); }, 15.0f));
}

TEST_F(MenuRoad, TwoTapsFromTheMenuToTheSelectedLevelAndTheBackKeyOnTheIntroGoesHome) {
    Controller::Instance->setUnlockLevel(4);
    Controller::Instance->setSelectedLevel(2);
    engine->scenes().loadScene(kMenuScene);
    ASSERT_TRUE(
        stepUntil([&] { return UIScreenHandler::Instance && UIScreenHandler::Instance->started(); }, 20.0f));
    stopTutorials();
    tap("MenuCanvas/Main/OnPlayButton");
    EXPECT_EQ(send({{"cmd", "menu"}}).value("screen", ""), "Weapon");
    tap("MenuCanvas/Weapon/OnLoadingButton");
    ASSERT_TRUE(stepUntil([&] { return loaded("Race"); }, 15.0f));
    EXPECT_EQ(RaceServices::of(*engine).SelectedLevel(), 2) << "the race is the level the menu had selected";

    // The intro waits for a tap; the back key leaves it for the menu through the loading screen.
    GameController* race = GameController::instanceOrNull(*engine);
    ASSERT_TRUE(race && race->gameUI);
    ASSERT_TRUE(stepUntil([&] { return race->gameUI->current == GameplayUI::ScreenName::Start; }, 5.0f));
    send({{"cmd", "key"}, {"key", "Escape"}});
    EXPECT_EQ(race->gameUI->current, GameplayUI::ScreenName::Loading);
    EXPECT_TRUE(stepUntil([&] { return loaded(kMenuScene) && !loaded("Race"); }, 15.0f));
}

// Share of the frame's pixels that differ between two pictures of the same moment.
float changed(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return static_cast<float>(n) / static_cast<float>(a.width * a.height);
}

// Share of the frame within a small distance of one of the colours.
float near(const Image& image, std::initializer_list<glm::vec4> colours) {
    int n = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = image.pixel(x, y);
            const glm::vec3 c{(p >> 24) / 255.0f, ((p >> 16) & 0xFF) / 255.0f, ((p >> 8) & 0xFF) / 255.0f};
            for (const glm::vec4& want : colours)
                if (glm::distance(c, glm::vec3(want)) < 0.06f) {
                    ++n;
                    break;
                }
        }
    return static_cast<float>(n) / static_cast<float>(image.width * image.height);
}

// A returning player on a saved level of each map walks the menu into the race; mid-race the
// picture holds the map's sky, the ground beside the track and its scenery (each seen by taking it
// away and looking again).
TEST_F(MenuRoad, EveryMapIsDrawnInTheRaceReachedFromTheMenu) {
    // The window opens at the first race: the start-up and the menu run as in the other road tests.
    test::Offscreen off;
    const struct {
        const char* name;
        int level, map;
    } shots[] = {{"meadow", 0, 0}, {"snow", 2, 1}, {"sand", 4, 2}};
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        if (shot.level > 0) {
            // The save of a player who has reached this level, read as the app starts again.
            send({{"cmd", "setpref"}, {"key", "ProtoTypeLevel"}, {"type", "int"}, {"value", shot.level}});
            send({{"cmd", "setpref"}, {"key", "ProtoTypeMode_0"}, {"type", "int"}, {"value", shot.level}});
        }
        engine->scenes().loadScene(kStartupScene);
        step(1.0f);
        // Only a first start asks for consent.
        const json consent = send({{"cmd", "find"}, {"name", "PrivacyPolicyAccepted"}});
        for (const auto& shown : consent["active"])
            if (shown.get<bool>()) tap("PrivacyPolicyAccepted");
        ASSERT_TRUE(stepUntil(
            [&] { return UIScreenHandler::Instance && UIScreenHandler::Instance->started(); }, 20.0f));
        stopTutorials();
        tap("MenuCanvas/Main/OnPlayButton");
        tap("MenuCanvas/Weapon/OnLevelButton");
        tap("Level" + std::to_string(shot.level + 1));
        tap("MenuCanvas/WeaponStore/Next");
        ASSERT_TRUE(stepUntil([&] { return loaded("Race"); }, 15.0f));
        if (!off.renderer) {
            MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
        }
        step(1.0f);
        const EnvironmentLook look = environmentLook(shot.map);
        ASSERT_TRUE(loaded(look.name)) << "the race of level " << shot.level + 1 << " stands in its map";
        tap("OnTapToPlay");
        if (send({{"cmd", "active"}, {"path", "OnClickSuperCharacterNoThanks"}})["active"].get<bool>())
            tap("OnClickSuperCharacterNoThanks");
        GameController& race = GameController::Instance(*engine);
        // Under way, a rival comes into view beside the player (who keeps running as the human).
        auto rivalInView = [&] {
            if (race.isGamePaused || !race.shapeShiftButtons || !race.shapeShiftButtons->_playerController)
                return false;
            CameraFollow* follow = race.shapeShiftButtons->_playerController->cam.get();
            Camera* cam = follow ? follow->gameObject().getComponent<Camera>() : nullptr;
            if (!cam) return false;
            for (AIController* ai : {race.shapeShiftButtons->_AiBlueController.get(),
                                     race.shapeShiftButtons->_AiGreenController.get(),
                                     race.shapeShiftButtons->_AiRedController.get()}) {
                if (!ai) continue;
                const glm::vec3 p =
                    cam->worldToScreenPoint(ai->shapeObject(ai->currentShape)->transform().position());
                if (p.z > 0 && p.x > 0 && p.x < engine->screen().width && p.y > 0 &&
                    p.y < engine->screen().height)
                    return true;
            }
            return false;
        };
        step(3.0f);
        EXPECT_TRUE(stepUntil(rivalInView, 8.0f)) << "no rival on screen";

        auto picture = off.renderer->captureFrame();
        ASSERT_TRUE(picture);
        if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/race-road-" + shot.name + ".png"));
        }
        EXPECT_GT(near(*picture, {look.sky, look.fog}), 0.01f) << "the sky";
        Scene* map = engine->scenes().getSceneByName(look.name);
        ASSERT_NE(map, nullptr);
        for (const auto& [part, least] :
             {std::pair{"Ground", 0.05f}, {"Scenery", 0.003f}, {"Mountains", 0.003f}}) {
            GameObject* o = map->find(look.name + "/" + part);
            ASSERT_NE(o, nullptr) << part;
            o->setActive(false);
            auto without = off.renderer->captureFrame();
            o->setActive(true);
            ASSERT_TRUE(without);
            EXPECT_GT(changed(*picture, *without), least) << part << " is not in view";
        }
    }
}

}  // namespace
}  // namespace mr::menutest
