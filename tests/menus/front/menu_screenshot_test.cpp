// Renders the main, level and weapon-store screens offscreen and checks they are not blank;
// MR_SCREENSHOT_DIR keeps the PNGs (docs/menu-*.png are made this way).

#include <gtest/gtest.h>

#include <cstdlib>

#include "menus/DialogBox.h"
#include "menus/InventoryUI.h"
#include "profile/GameData.h"
#include "tests/menus/front/MenuFixture.h"
#include "tests/platform/render/offscreen.h"

namespace mr::menutest {
namespace {

using Type = UIScreenHandler::ScreenType;

class MenuPictures : public MenuTest {};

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
    };
    for (const Shot s : {Shot{"menu-main.png", Type::Main}, Shot{"menu-levels.png", Type::Level},
                         Shot{"menu-store.png", Type::WeaponStore}, Shot{"menu-garage.png", Type::Weapon},
                         Shot{"menu-mode.png", Type::Mode}, Shot{"menu-settings.png", Type::Settings},
                         Shot{"menu-shop.png", Type::Store}, Shot{"menu-exit.png", Type::Exit}}) {
        if (s.type != Type::Main) h.SetScreen(s.type);
        if (s.type == Type::Store)
            profile->ShowDialog("Congratulation !", "You Got <color=\"green\">1000</color> Cash", "CLAIM", {},
                                true);
        run(1.0f);
        auto picture = off.renderer->captureFrame();
        ASSERT_TRUE(picture) << s.file;
        // The sky colour must not fill the whole frame: the screen drew something.
        int differing = 0;
        for (int y = 0; y < picture->height; y += 16)
            for (int x = 0; x < picture->width; x += 16)
                if (picture->pixel(x, y) != picture->pixel(0, picture->height / 2)) ++differing;
        EXPECT_GT(differing, 100) << s.file;
        if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
            EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/" + s.file));
        }
    }
    // A weapon the player cannot afford: the not-enough-cash dialog over the weapon store.
    h.GetDialogBox->Hide();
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
    if (const char* dir = std::getenv("MR_SCREENSHOT_DIR")) {
        EXPECT_TRUE(off.renderer->screenshot(std::string(dir) + "/menu-not-enough-cash.png"));
    }
}

}  // namespace
}  // namespace mr::menutest
