#pragma once
// A fresh data folder, the profile, scripted rewarded ads and the real "MainMenu" scene, plus a
// stand-in "Race" scene so the play path can end somewhere.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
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

namespace mr::menutest {

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-menu-XXXXXX").string();
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        dir = pattern;
        engine = std::make_unique<Engine>();
        profile = &setupProfile(*engine, dir.string());
        auto scripted = std::make_unique<ScriptedRewardedAds>();
        ads = scripted.get();
        engine->system<Services>()->setRewardedAds(std::move(scripted));
        installSceneRoad(*engine);
        registerMenuScenes(*engine);
        engine->scenes().registerScene("Race", [](Scene& scene) { scene.createObject("RaceMarker"); });
    }
    ~MenuTest() override {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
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
    void run(float seconds) { engine->advance(seconds); }
    std::string text(const Ref<ui::Text>& t) const { return t ? t->text : "<none>"; }
    GameObject* find(const std::string& name) const {
        auto all = engine->findAllNamed(name);
        return all.empty() ? nullptr : all.front();
    }
    bool shown(const std::string& name) const {
        GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }

    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    Controller* profile = nullptr;
    ScriptedRewardedAds* ads = nullptr;
    bool keepTutorial = false;
};

}  // namespace mr::menutest
