// Renders each menu screen offscreen and checks what a player looks for on it: the title's letters,
// the screen's main control in its colour, every control on the screen, and a dialog's card over
// the screen; MR_SCREENSHOT_DIR keeps the PNGs (docs/menu-*.png are made this way).

#include <gtest/gtest.h>

#include <cstdlib>

#include "menus/DialogBox.h"
#include "menus/InventoryUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "profile/GameData.h"
#include "tests/menus/front/MenuFixture.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/PixelChecks.h"
#include "ui/Palette.h"

namespace mr::menutest {
namespace {

using Type = UIScreenHandler::ScreenType;

class MenuPictures : public MenuTest {
protected:
    // Every control the player can reach on the screen (not the scrolled lists' entries, which a
    // mask cuts to their list) lies on the screen.
    void controlsOnScreen(const Image& img, GameObject& root) {
        for (ui::Button* b : engine->findObjectsOfType<ui::Button>()) {
            GameObject& o = b->gameObject();
            bool under = false, listed = false;
            for (const GameObject* a = &o; a; a = a->parent()) {
                under |= a == &root;
                listed |= a != &o && a->getComponent<ui::ScrollRect>() != nullptr;
            }
            if (under && !listed && o.activeInHierarchy()) {
                EXPECT_TRUE(test::onScreen(img, o)) << o.path();
            }
        }
    }
};

// A region of the picture: the share of it in a colour, and the share unlike its commonest colour.
struct Seen {
    float face = 0.0f, marks = 0.0f;
};
Seen seen(const Image& img, GameObject* o, glm::vec4 colour) {
    if (!o) return {};
    const test::PixelRect r = test::pictureRectOf(img, *o);
    return {test::shareNear(img, r, glm::vec3(colour), 0.14f), test::shareUnlikeCommonest(img, r)};
}

TEST_F(MenuPictures, MainLevelsAndStoreLookFinished) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    profile->setUnlockLevel(3);
    profile->setSelectedLevel(2);
    profile->setCash(12450);
    profile->setGold(1000);
    UIScreenHandler& h = openMenu();
    run(2.0f);
    struct Shot {
        const char* file;
        Type type;
        const char* title;    // under the screen: the heading the player reads first
        const char* control;  // under the screen: what the player taps next, in its face colour
        glm::vec4 face;
    };
    const Shot shots[] = {
        {"menu-main.png", Type::Main, "TitleRibbon", "OnPlayButton", palette::kGreen},
        {"menu-levels.png", Type::Level, "Title", "LevelList/Cards/Level3/selector", palette::kGold},
        {"menu-store.png", Type::WeaponStore, "WeaponInfo/Name", "Next", palette::kGreen},
        {"menu-garage.png", Type::Weapon, "Title", "OnLoadingButton", palette::kGreen},
        {"menu-mode.png", Type::Mode, "Title", "OnModeClick_0/Face", palette::kGreenDeep},
        {"menu-settings.png", Type::Settings, "SettingsPanel/Title", "SettingsPanel", palette::kCard},
        {"menu-shop.png", Type::Store, "Title", "PackList", palette::kCard},
        {"menu-exit.png", Type::Exit, "ExitPanel/Title", "ExitPanel/OnExitButtonYes", palette::kRed},
    };
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.file);
        if (s.type != Type::Main) h.SetScreen(s.type);
        if (s.type == Type::Store)
            profile->ShowDialog("Congratulation !", "You Got <color=\"green\">1000</color> Cash", "CLAIM", {},
                                true);
        run(1.0f);
        auto picture = off.renderer->captureFrame();
        ASSERT_TRUE(picture);
        GameObject* root = h.screen(s.type)->_Object.get();
        ASSERT_NE(root, nullptr);
        GameObject* title = root->find(s.title);
        GameObject* control = root->find(s.control);
        ASSERT_TRUE(title && control) << s.title << " / " << s.control;
        EXPECT_GT(seen(*picture, title, palette::kWhite).marks, 0.12f) << s.title << ": no letters";
        EXPECT_GT(seen(*picture, control, s.face).face, 0.3f) << s.control << " is not drawn in its colour";
        EXPECT_TRUE(test::onScreen(*picture, *title));
        EXPECT_TRUE(test::onScreen(*picture, *control));
        controlsOnScreen(*picture, *root);
        if (s.type == Type::Store) {
            // The reward dialog over the shop: its card, its title and the claim button in front.
            GameObject& box = h.GetDialogBox->gameObject();
            EXPECT_GT(seen(*picture, box.find("Panel"), palette::kCard).face, 0.5f) << "the dialog's card";
            EXPECT_GT(seen(*picture, box.find("Panel/Title"), palette::kCard).marks, 0.1f) << "its title";
            EXPECT_GT(seen(*picture, box.find("Panel/OnButtonCall_true"), palette::kGreen).face, 0.3f)
                << "its claim button";
        }
        if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/" + s.file));
        }
        // The next screen is seen without the dialog.
        if (s.type == Type::Store) h.GetDialogBox->Hide();
    }
    // A weapon the player cannot afford: the not-enough-cash dialog over the weapon store.
    h.SetScreen(Type::WeaponStore);
    run(0.6f);
    profile->setCash(300);
    for (const Weapon& w : profile->Weapons())
        if (!w.IsPurchased()) {
            InventoryUI::Instance->Show(w.ID);
            break;
        }
    InventoryUI::Instance->OnBuyButton();
    run(1.0f);
    ASSERT_TRUE(h.NotEnoughCash->gameObject().activeSelf());
    auto picture = off.renderer->captureFrame();
    ASSERT_TRUE(picture);
    GameObject& box = h.NotEnoughCash->gameObject();
    EXPECT_GT(seen(*picture, box.find("Panel"), palette::kCard).face, 0.5f) << "the dialog's card";
    EXPECT_GT(seen(*picture, box.find("Panel/Title"), palette::kCard).marks, 0.1f) << "its title";
    EXPECT_GT(seen(*picture, box.find("Panel/OnButtonCall_true"), palette::kGreen).face, 0.3f)
        << "its watch-a-video button";
    if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/menu-not-enough-cash.png"));
    }
}

}  // namespace
}  // namespace mr::menutest
