#pragma once
// A fresh data folder, the profile, scripted rewarded ads and the real "MainMenu" scene, plus a
// stand-in "Race" scene so the play path can end somewhere.

#include <gtest/gtest.h>

#include <string>

#include "flow/FlowScenes.h"
#include "menus/MainMenuTutorial.h"
#include "menus/MenuScene.h"
#include "menus/UIScreenHandler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "profile/Controller.h"
#include "profile/ProfileSetup.h"
#include "tests/support/ProfileWorld.h"

namespace mr::menutest {

class MenuTest : public ::testing::Test, public test::ProfileWorld {
protected:
    // The menu keeps the remote services of a real start-up.
    MenuTest() : ProfileWorld({.prefix = "mr-menu", .offline = false}) {
        installSceneRoad(*engine);
        registerMenuScenes(*engine);
        engine->scenes().registerScene("Race", [](Scene& scene) { scene.createObject("RaceMarker"); });
    }

    // Loads the menu and runs until its opening fade is over.
    UIScreenHandler& openMenu() {
        engine->scenes().loadScene(kMenuScene);
        run(0.8f);
        EXPECT_NE(UIScreenHandler::Instance, nullptr);
        // Most tests drive the menu freely; the first-visit tutorial would block all but its control.
        if (!keepTutorial)
            for (MainMenuTutorial* t : engine->findObjectsOfType<MainMenuTutorial>()) t->Stop();
        return *UIScreenHandler::Instance;
    }
    std::string text(const Ref<ui::Text>& t) const { return t ? t->text : "<none>"; }
    GameObject* find(const std::string& name) const {
        auto all = engine->findAllNamed(name);
        return all.empty() ? nullptr : all.front();
    }
    bool shown(const std::string& name) const {
        GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }

    bool keepTutorial = false;
};

}  // namespace mr::menutest
