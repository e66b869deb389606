// Every label on every menu screen and dialog reads: it fits its box, nothing covers or touches it,
// and it stands out 4.5:1 from what is behind it. Drawn offscreen, as a phone shows it.

#include <gtest/gtest.h>

#include "menus/DialogBox.h"
#include "menus/InventoryUI.h"
#include "platform/input/Input.h"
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

}  // namespace
}  // namespace mr::menutest
