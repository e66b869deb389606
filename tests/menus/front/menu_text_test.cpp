// Every label on every menu screen and dialog reads: it fits its box, nothing covers or touches it,
// and it stands out 4.5:1 from what is behind it. Drawn offscreen, as a phone shows it.

#include <gtest/gtest.h>

#include "menus/DialogBox.h"
#include "menus/InventoryUI.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "profile/GameData.h"
#include "tests/menus/front/MenuFixture.h"
#include "tests/platform/render/offscreen.h"
#include "tests/support/LabelWalk.h"

namespace mr::menutest {
namespace {

using Type = UIScreenHandler::ScreenType;

class MenuText : public MenuTest {};

TEST_F(MenuText, EveryLabelOnEveryScreenAndDialogReads) {
    test::Offscreen off;
    MR_OPEN_OFFSCREEN(off, *engine, 540, 960);
    // A new player, and one past the second level with the upgrades open and money to show.
    const struct { int unlock, selected, cash, gold; } players[] = {{0, 0, 0, 0}, {5, 3, 12450, 1000}};
    std::vector<std::string> problems;
    for (const auto& player : players) {
        profile->setUnlockLevel(player.unlock);
        profile->setSelectedLevel(player.selected);
        profile->setCash(player.cash);
        profile->setGold(player.gold);
        UIScreenHandler& h = openMenu();
        run(1.5f);
        test::LabelWalk walk(*engine, off.renderer);
        const std::string who = "level " + std::to_string(player.selected + 1);
        for (Type type : {Type::Main, Type::Weapon, Type::Level, Type::Mode, Type::Store, Type::WeaponStore,
                          Type::Settings, Type::Exit}) {
            h.SetScreen(type);
            run(1.0f);
            for (auto& p : walk.check(who + ", " + UIScreenHandler::screenName(type))) problems.push_back(p);
        }
        // The dialogs over the weapon store: a reward, and the weapon the player cannot afford.
        h.SetScreen(Type::WeaponStore);
        run(0.6f);
        profile->ShowDialog("Congratulation !", "You Got <color=\"green\">1000</color> Cash", "CLAIM", {},
                            true);
        run(0.6f);
        for (auto& p : walk.check(who + ", reward dialog")) problems.push_back(p);
        h.GetDialogBox->Hide();
        profile->setCash(0);
        for (const Weapon& w : profile->Weapons())
            if (!w.IsPurchased()) {
                InventoryUI::Instance->Show(w.ID);
                break;
            }
        InventoryUI::Instance->OnBuyButton();
        run(0.6f);
        for (auto& p : walk.check(who + ", not-enough-cash dialog")) problems.push_back(p);
        h.NotEnoughCash->Hide();
    }
    for (const auto& p : problems) ADD_FAILURE() << p;
}

// Laid out, not drawn: the controls of every screen stand clear of each other on the window shapes
// a phone or tablet gives, with the banner's strip taken from the bottom and without.
TEST_F(MenuText, EveryControlStandsClearOnEveryWindowShape) {
    profile->setUnlockLevel(5);
    profile->setSelectedLevel(3);
    UIScreenHandler& h = openMenu();
    const struct {
        int width, height;
        bool banner;
    } windows[] = {
        {540, 960, false}, {540, 960, true}, {800, 960, false}, {800, 960, true}, {540, 1170, false}};
    std::vector<std::string> problems;
    for (const auto& w : windows) {
        engine->screen().width = w.width;
        engine->screen().height = w.height;
        ui::UiSystem::of(*engine).bottomReserved = w.banner ? 150.0f / 1920.0f : 0.0f;
        test::LabelWalk walk(*engine, nullptr);
        const std::string shape =
            std::to_string(w.width) + "x" + std::to_string(w.height) + (w.banner ? " with the banner" : "");
        for (Type type : {Type::Main, Type::Weapon, Type::Level, Type::Mode, Type::Store, Type::WeaponStore,
                          Type::Settings, Type::Exit}) {
            h.SetScreen(type);
            run(1.0f);
            ui::UiSystem::of(*engine).layout();
            for (auto& p : walk.checkControls(shape + ", " + UIScreenHandler::screenName(type)))
                problems.push_back(p);
        }
    }
    for (const auto& p : problems) ADD_FAILURE() << p;
}

}  // namespace
}  // namespace mr::menutest
